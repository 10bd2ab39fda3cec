// primepi: asks for n and says how many primes there are up to n, and how
// long counting them took.
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "dialogue.hpp"
#include "primepi.hpp"

namespace {

std::uint32_t steady_milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The standard streams through C's stdio, which keeps a read's error and
// ends the output's lines as the system does (CR LF on Windows).
int peek_input()
{
    const int c = std::getc(stdin);
    return c == EOF ? -1 : std::ungetc(c, stdin);
}

void take_input()
{
    static_cast<void>(std::getc(stdin));
}

bool input_failed()
{
    return std::ferror(stdin) != 0;
}

bool write_output(const char* text, std::size_t size)
{
    return std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

void write_error(const char* text, std::size_t size)
{
    static_cast<void>(std::fwrite(text, 1, size, stderr));
}

// The version, for `strings primepi | grep '^primepi '` to find in the
// program; main reads it through a volatile pointer, so that no compiler or
// linker drops it as unread.
constexpr char version_line[] = "primepi " PRIMEPI_VERSION;

} // namespace

int main()
{
    // A reader that goes away (primepi | head -c 10) must not kill the
    // program: the write fails with EPIPE instead, and the dialogue says so.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    static_cast<void>(*static_cast<const volatile char*>(version_line));
    const console_streams streams{peek_input, take_input, input_failed, write_output, write_error};
    return run_dialogue(streams, steady_milliseconds, primepi);
}
