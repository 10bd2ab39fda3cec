// End-to-end: the built program, with piped standard input, on POSIX systems
// and on Windows alike.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "child_process.hpp"
#include "prime_sieve.hpp"

namespace {

// Standard output is a text stream: its line end is the platform's.
#ifdef _WIN32
const char* const eol = "\r\n";
#else
const char* const eol = "\n";
#endif

const std::string prompt = "Input a positive integer (0 - 4294967295) : ";
const std::string rejection = std::string("Invalid number! Range: 0 <= n <= 4294967295") + eol;

process_result run_primepi(const std::string& input, output_sink sink = output_sink::pipe)
{
    const child_process child = start_primepi(sink);
    send(child, input);
    return finish(child);
}

TEST(console_test, reports_the_count_and_the_time)
{
    for (const std::uint32_t n : {0U, 100U, 1000000U, 4294967295U}) {
        const process_result result = run_primepi(std::to_string(n) + "\n");
        const std::string expected_start = prompt + "working..." + eol + eol + "--> primepi( " + std::to_string(n) +
                                           " ) = " + std::to_string(sieve::prime_count(n)) + ",  Time : ";
        EXPECT_EQ(result.out.substr(0, expected_start.size()), expected_start) << "n = " << n;
        const std::string elapsed = result.out.substr(expected_start.size());
        const std::size_t digits = elapsed.find_first_not_of("0123456789");
        EXPECT_TRUE(digits > 0 && digits != std::string::npos && elapsed.substr(digits) == std::string(" msec") + eol)
            << "output: " << result.out;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exit_status, 0);
    }
}

TEST(console_test, rejects_with_status_1)
{
    for (const std::string entry : {"-1\n", "4294967296\n", "abc\n", ""}) {
        const process_result result = run_primepi(entry);
        EXPECT_EQ(result.out, prompt + rejection) << "entry " << entry;
        EXPECT_EQ(result.err, "") << "entry " << entry;
        EXPECT_EQ(result.exit_status, 1) << "entry " << entry;
    }
}

// A report that cannot be written: status 2, not death by SIGPIPE, and the
// system's reason on standard error, but nothing for a reader that has gone;
// a rejection keeps status 1.
TEST(console_test, unwritable_output_exits_with_status_2_and_says_why_unless_the_reader_left)
{
    const struct {
        output_sink sink;
        int error;
    } cases[] = {
        {output_sink::full_device, ENOSPC},
        {output_sink::closed_pipe, EPIPE},
        {output_sink::closed_descriptor, EBADF},
    };
    for (const auto& c : cases) {
        if (!sink_available(c.sink)) {
            continue;
        }
        const process_result report = run_primepi("1000\n", c.sink);
        ASSERT_TRUE(report.exited) << "killed by signal " << report.signal;
        EXPECT_EQ(report.exit_status, 2) << std::strerror(c.error);
        EXPECT_EQ(report.err, c.error == EPIPE
                                  ? ""
                                  : "primepi: cannot write the report: " + std::string(std::strerror(c.error)) + eol);

        const process_result rejected = run_primepi("-5\n", c.sink);
        EXPECT_EQ(rejected.exit_status, 1) << std::strerror(c.error);
        EXPECT_EQ(rejected.err, "") << std::strerror(c.error);
    }
}

// Standard input that cannot be read, a folder or none at all, is no entry:
// the prompt's line ended, one line with the system's reason, status 1.
TEST(console_test, unreadable_input_exits_with_status_1_and_says_why)
{
    const struct {
        input_source source;
        int error;
    } cases[] = {
        {input_source::directory, EISDIR},
        {input_source::closed_descriptor, EBADF},
    };
    for (const auto& c : cases) {
        if (!source_available(c.source)) {
            continue;
        }
        const process_result result = finish(start_primepi(output_sink::pipe, c.source));
        EXPECT_EQ(result.exit_status, 1) << std::strerror(c.error);
        EXPECT_EQ(result.out, prompt + eol) << std::strerror(c.error);
        EXPECT_EQ(result.err, "primepi: cannot read the input: " + std::string(std::strerror(c.error)) + eol);
    }
}

// Ctrl-C during the slowest count ends the program by the default action:
// killed by the signal, with no report.
TEST(console_test, an_interrupt_during_the_count_ends_it_without_a_report)
{
#ifdef _WIN32
    GTEST_SKIP() << "a console's Ctrl-C reaches only programs attached to that console, and this one's streams "
                    "are pipes";
#else
    const child_process child = start_primepi(output_sink::pipe);
    send(child, "4292870130\n");
    const std::string out = read_until(child, "working...\n");
    kill(child.pid, SIGINT);
    const process_result result = finish(child, out);
    ASSERT_FALSE(result.exited) << "output: " << result.out;
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_EQ(result.out, prompt + "working...\n");
    EXPECT_EQ(result.err, "");
#endif
}

} // namespace
