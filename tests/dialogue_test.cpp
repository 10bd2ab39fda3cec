#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.hpp"

namespace {

const std::string prompt = "Input a positive integer (0 - 4294967295) : ";
const std::string rejection = "Invalid number! Range: 0 <= n <= 4294967295\n";

// The fake clock returns these readings in turn; the fake count records what
// it was asked and when.
std::vector<std::uint32_t> clock_readings;
std::size_t clock_reads = 0;
std::uint32_t counted_n = 0;
int count_calls = 0;
std::size_t clock_reads_before_count = 0;

std::uint32_t fake_clock()
{
    const std::uint32_t reading = clock_reads < clock_readings.size() ? clock_readings[clock_reads] : 0;
    ++clock_reads;
    return reading;
}

constexpr std::uint32_t fake_count_result = 4242;

std::uint32_t fake_count(std::uint32_t n)
{
    counted_n = n;
    ++count_calls;
    clock_reads_before_count = clock_reads;
    return fake_count_result;
}

// The fake streams. The input gives `input_text` from `input_at` on, and
// then ends; or, with an `input_error`, fails there, as a read of a directory
// (EISDIR) or of a closed descriptor (EBADF) does, with errno set to it. The
// output takes `output_room` characters and then refuses the rest, as a full
// device (ENOSPC) or a pipe whose reader has gone (EPIPE) does, with errno
// set to `output_error` (none: a failure that the system gives no reason
// for).
std::string input_text;
std::size_t input_at = 0;
int input_error = 0;
bool input_has_failed = false;
std::string output_text;
std::size_t output_room = 0;
int output_error = 0;
std::string errors_text;

int fake_peek()
{
    if (input_at < input_text.size()) {
        return static_cast<unsigned char>(input_text[input_at]);
    }
    if (input_error != 0) {
        errno = input_error;
        input_has_failed = true;
    }
    return -1;
}

void fake_take()
{
    ++input_at;
}

bool fake_read_failed()
{
    return input_has_failed;
}

bool fake_write_output(const char* text, std::size_t size)
{
    const std::size_t taken = std::min(size, output_room - output_text.size());
    output_text.append(text, taken);
    if (taken < size) {
        if (output_error != 0) {
            errno = output_error;
        }
        return false;
    }
    return true;
}

void fake_write_error(const char* text, std::size_t size)
{
    errors_text.append(text, size);
}

constexpr console_streams fake_streams{fake_peek, fake_take, fake_read_failed, fake_write_output, fake_write_error};

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

struct dialogue_result {
    int status;
    std::string output;
    std::string errors;
    std::string unread_input;
};

// Runs the dialogue with the fake clock and count on `input`, which ends, or
// fails with `read_error`; its output taking at most `room` characters and
// then failing with `error`.
dialogue_result run(const std::string& input, std::vector<std::uint32_t> readings = {100, 107},
                    std::size_t room = unlimited, int error = ENOSPC, int read_error = 0)
{
    clock_readings = std::move(readings);
    clock_reads = 0;
    count_calls = 0;
    input_text = input;
    input_at = 0;
    input_error = read_error;
    input_has_failed = false;
    output_text.clear();
    output_room = room;
    output_error = error;
    errors_text.clear();
    const int status = run_dialogue(fake_streams, fake_clock, fake_count);
    return {status, output_text, errors_text, input_text.substr(input_at)};
}

std::string report(const std::string& n, const std::string& count, const std::string& milliseconds)
{
    return prompt + "working...\n\n--> primepi( " + n + " ) = " + count + ",  Time : " + milliseconds + " msec\n";
}

TEST(dialogue_test, accepted_entries_count_up_to_the_truncated_value)
{
    const struct {
        const char* entry;
        const char* n;
    } cases[] = {
        {"0\n", "0"},
        {"-0\n", "0"},
        {"0.5\n", "0"},
        {".5\n", "0"},
        {"5.\n", "5"},
        {"+17\n", "17"},
        {"10.9\n", "10"},
        {"1e3\n", "1000"},
        {"1E2\n", "100"},
        {"1e-400\n", "0"},
        {"12abc\n", "12"},
        {"\n\n7\n", "7"},
        {" \t\v\f\r42 99\n", "42"},
        {"4294967295\n", "4294967295"},
        {"4294967295.0\n", "4294967295"},
        {"4294967294.9\n", "4294967294"},
    };
    for (const auto& c : cases) {
        const dialogue_result result = run(c.entry);
        EXPECT_EQ(result.status, 0) << "entry " << c.entry;
        EXPECT_EQ(result.output, report(c.n, std::to_string(fake_count_result), "7")) << "entry " << c.entry;
        EXPECT_EQ(count_calls, 1) << "entry " << c.entry;
        EXPECT_EQ(std::to_string(counted_n), c.n) << "entry " << c.entry;
        EXPECT_EQ(result.errors, "") << "entry " << c.entry;
    }
}

TEST(dialogue_test, rejected_entries_get_one_line_and_no_count)
{
    const std::string huge_digits = "1" + std::string(400, '0') + "\n";
    for (const std::string& entry : std::vector<std::string>{
             "-1\n",   "-0.5\n", "4294967295.5\n", "4294967296\n", "1e400\n", "-1e400\n", "2e308\n", "abc\n",
             "-abc\n", "inf\n",  "nan\n",          "-\n",          ".\n",     ".x\n",     "1e\n",    "5e\n",
             "1e+\n",  "",       "  \n\n",         huge_digits}) {
        const dialogue_result result = run(entry);
        EXPECT_EQ(result.status, 1) << "entry " << entry;
        EXPECT_EQ(result.output, prompt + rejection) << "entry " << entry;
        EXPECT_EQ(count_calls, 0) << "entry " << entry;
        EXPECT_EQ(clock_reads, 0U) << "entry " << entry;
        EXPECT_EQ(result.errors, "") << "entry " << entry;
    }
}

// An entry of any length is the number that the whole of it is, rounded
// once to a double, as a correct conversion rounds it (Python's float(),
// for one, gives each n below), whose far digits may decide the rounding:
// long runs of zeros, thousands of digits before and after the point,
// exponents of thousands of digits, and the digit that tips a halfway point
// placed around the count of digits that the dialogue keeps. (Windows' C
// runtime converts 0.0...01e100005 to 0 when handed the whole of it.)
TEST(dialogue_test, long_entries_read_as_the_whole_entry_is)
{
    const std::string halfway = "4294967295.0000002384185791015625"; // between 4294967295 and the next double
    const auto zeros = [](std::size_t count) { return std::string(count, '0'); };
    const auto nines = [](std::size_t count) { return std::string(count, '9'); };
    const std::string rejected;
    struct long_entry {
        std::string entry;
        std::string n; // empty where the entry is rejected
    };
    std::vector<long_entry> cases = {
        {halfway, "4294967295"}, // a tie, to the even double
        {halfway + zeros(100000), "4294967295"},
        {halfway + zeros(100000) + "1", rejected},
        {"4294967295.00000023841857910156249" + nines(2000), "4294967295"},
        {zeros(100000) + "42", "42"},
        {"0." + zeros(100000) + "1e100005", "10000"},
        {"-0." + zeros(1000) + "1", "0"}, // below the smallest double: -0
        {"-" + zeros(5000), "0"},
        {"1" + zeros(3000) + "e-3000", "1"},
        {"4294967295" + zeros(5000) + "e-5000", "4294967295"},
        {"4294967296" + zeros(5000) + "e-5000", rejected},
        {"42949672950" + zeros(5000) + "1e-5001", rejected},
        {"17." + nines(5000), "18"},
        {"0." + nines(5000) + "e10", rejected},
        {"1e" + zeros(5000) + "3", "1000"},
        {"1e-" + nines(5000), "0"},
        {"1e" + nines(5000), rejected},
        {"0e" + nines(5000), "0"},
        {"." + zeros(3000) + "5e3001", "5"},
        // Halfway between 1 and the double below it, a tie to 1, and just below it.
        {"0.999999999999999944488848768742172978818416595458984375" + zeros(3000), "1"},
        {"0.999999999999999944488848768742172978818416595458984374" + nines(3000), "0"},
    };
    // The digit that tips the halfway point, or a 5 after nines, at each
    // place around the kept digits.
    for (std::size_t place = 795; place <= 805; ++place) {
        cases.push_back({halfway + zeros(place - 33) + "1", rejected});
        cases.push_back({"0." + nines(place - 1) + "5e1", "10"});
    }
    for (const auto& c : cases) {
        const std::string expected =
            c.n.empty() ? prompt + rejection : report(c.n, std::to_string(fake_count_result), "7");
        EXPECT_EQ(run(c.entry + "\n").output, expected)
            << "entry of " << c.entry.size() << " characters: " << c.entry.substr(0, 60) << "...";
    }
}

TEST(dialogue_test, reads_nothing_after_the_number)
{
    EXPECT_EQ(run("12abc\nmore\n").unread_input, "abc\nmore\n");
}

#ifdef __GLIBCXX__
// Where the C++ library is GNU's, the dialogue reads an entry as that
// library's extraction of a double does, the reference the program follows on
// every platform: the same number, or a rejection where the extraction fails,
// and the same characters left unread, for random strings of the characters
// that matter.
TEST(dialogue_test, reads_an_entry_as_gnus_extraction_of_a_double_does)
{
    const unsigned seed = 20261212;
    std::mt19937 random(seed);
    const std::string alphabet = "0123456789+-.eE x\n";
    std::uniform_int_distribution<std::size_t> length(0, 9);
    std::uniform_int_distribution<std::size_t> character(0, alphabet.size() - 1);
    for (int i = 0; i < 100000; ++i) {
        std::string input(length(random), ' ');
        for (char& c : input) {
            c = alphabet[character(random)];
        }
        std::istringstream library_in(input);
        double value = 0.0;
        const bool accepted = static_cast<bool>(library_in >> value) && value >= 0.0 && value <= 4294967295.0;
        library_in.clear();
        const std::string library_unread(std::istreambuf_iterator<char>(library_in), {});

        const dialogue_result result = run(input);
        const std::string expected =
            accepted ? report(std::to_string(static_cast<std::uint32_t>(value)), std::to_string(fake_count_result), "7")
                     : prompt + rejection;
        ASSERT_EQ(result.output, expected) << "entry \"" << input << "\" (seed " << seed << ")";
        ASSERT_EQ(result.unread_input, library_unread) << "entry \"" << input << "\" (seed " << seed << ")";
    }
}
#endif

TEST(dialogue_test, clock_is_read_right_before_and_after_the_count)
{
    run("1000\n");
    EXPECT_EQ(clock_reads_before_count, 1U);
    EXPECT_EQ(clock_reads, 2U);
}

TEST(dialogue_test, elapsed_time_in_default_floating_point_format)
{
    const struct {
        std::uint32_t start;
        std::uint32_t stop;
        const char* shown;
    } cases[] = {
        {5, 5, "0"},
        {5, 1239, "1234"},
        {0, 999999, "999999"},
        {0, 1000000, "1e+06"},
        {0, 1234567, "1.23457e+06"},
        {4294967290U, 26, "32"}, // the counter wrapped during the count
        {10, 5, "-5"},
        {0, 1234565, "1.23456e+06"}, // a tie, to the even digit
        {0, 1234575, "1.23458e+06"},
        {0, 9999995, "1e+07"},
        {0, 2147483647, "2.14748e+09"},
        {2147483648U, 0, "-2.14748e+09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run("1\n", {c.start, c.stop}).output, report("1", std::to_string(fake_count_result), c.shown))
            << "clock " << c.start << " -> " << c.stop;
    }
}

// The time is written as the C library's %g writes the same value, for
// times of every length and sign (seed printed on failure).
TEST(dialogue_test, elapsed_time_as_printf_writes_it)
{
    const unsigned seed = 20261214;
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> any(0, 0xFFFFFFFFU);
    std::uniform_int_distribution<int> digits(0, 10);
    for (int i = 0; i < 20000; ++i) {
        // As many numbers of few digits as of many.
        std::uint32_t stop = any(random);
        const int kept = digits(random);
        if (kept < 10) {
            stop %= 1U << (kept * 3);
        }
        char expected[32];
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(static_cast<std::int32_t>(stop)));
        ASSERT_EQ(run("1\n", {0, stop}).output, report("1", std::to_string(fake_count_result), expected))
            << "clock 0 -> " << stop << " (seed " << seed << ")";
    }
}

// Output cut short anywhere in the report, at the prompt included: status 2,
// and one line on the error stream with the system's reason, but none when
// the reader has gone (EPIPE), which it did on purpose (primepi | head -1);
// the whole report written: status 0 and nothing more.
TEST(dialogue_test, a_report_cut_short_exits_with_status_2_and_says_why_unless_the_reader_left)
{
    const std::string full = report("100", std::to_string(fake_count_result), "7");
    for (const int error : {ENOSPC, EPIPE, EIO}) {
        const std::string reason =
            error == EPIPE ? "" : "primepi: cannot write the report: " + std::string(std::strerror(error)) + "\n";
        for (std::size_t room = 0; room <= full.size(); ++room) {
            const dialogue_result result = run("100\n", {100, 107}, room, error);
            EXPECT_EQ(result.output, full.substr(0, room)) << "room for " << room;
            if (room < full.size()) {
                EXPECT_EQ(result.status, 2) << std::strerror(error) << ", room for " << room;
                EXPECT_EQ(result.errors, reason) << std::strerror(error) << ", room for " << room;
            } else {
                EXPECT_EQ(result.status, 0);
                EXPECT_EQ(result.errors, "");
            }
        }
    }
}

// A rejection keeps its status when its line is lost, and says nothing more.
TEST(dialogue_test, a_rejection_cut_short_keeps_status_1)
{
    for (const int error : {ENOSPC, EPIPE}) {
        for (std::size_t room = 0; room < (prompt + rejection).size(); ++room) {
            const dialogue_result result = run("-1\n", {100, 107}, room, error);
            EXPECT_EQ(result.status, 1) << std::strerror(error) << ", room for " << room;
            EXPECT_EQ(result.errors, "") << std::strerror(error) << ", room for " << room;
        }
    }
}

// A stream that fails without the system saying why gets a general reason.
TEST(dialogue_test, a_stream_that_fails_without_a_reason_is_called_an_input_output_error)
{
    errno = ENOENT;
    const dialogue_result result = run("100\n", {100, 107}, 0, 0);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors, "primepi: cannot write the report: " + std::string(std::strerror(EIO)) + "\n");
}

// A read that fails is no entry: whatever came before it, even digits that
// the failure may have cut short, the prompt's line is ended, one line says
// why in the system's words, and the status is 1, with nothing counted. The
// end of the input, after the same text, is still a rejection, or a count
// where a whole number came first.
TEST(dialogue_test, a_failed_read_is_said_with_its_reason_and_status_1)
{
    for (const std::string text : {"", "  \n\n", "12"}) {
        for (const int error : {EISDIR, EBADF}) {
            const dialogue_result result = run(text, {100, 107}, unlimited, ENOSPC, error);
            const std::string where = std::strerror(error) + std::string(" after \"") + text + "\"";
            EXPECT_EQ(result.status, 1) << where;
            EXPECT_EQ(result.output, prompt + "\n") << where;
            EXPECT_EQ(result.errors, "primepi: cannot read the input: " + std::string(std::strerror(error)) + "\n")
                << where;
            EXPECT_EQ(count_calls, 0) << where;
        }
        const dialogue_result result = run(text);
        EXPECT_EQ(result.status, text == "12" ? 0 : 1) << "the end after \"" << text << "\"";
        EXPECT_EQ(result.output,
                  text == "12" ? report("12", std::to_string(fake_count_result), "7") : prompt + rejection);
        EXPECT_EQ(result.errors, "");
    }
}

} // namespace
