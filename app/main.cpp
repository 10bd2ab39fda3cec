// primepi: asks for n and says how many primes there are up to n, and how
// long counting them took.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "dialogue.hpp"
#include "primepi.hpp"

namespace {

std::uint32_t steady_milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// std::cin reads standard input through C's stdio, which keeps its error.
bool standard_input_failed()
{
    return std::ferror(stdin) != 0;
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
    return run_dialogue(std::cin, std::cout, std::cerr, steady_milliseconds, primepi, standard_input_failed);
}
