#include "dialogue.hpp"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr double largest_entry = 4294967295.0;

// Clears what says why a write failed, before the write.
void clear_write_error() noexcept
{
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
}

// Why the write just made failed: its errno, or EIO where the stream set none.
// Windows' C runtime reports a pipe whose reader has gone as EINVAL, so the
// system's own error names that case, as EPIPE. (Windows says ERROR_NO_DATA,
// Wine ERROR_PIPE_NOT_CONNECTED.)
int write_error_now() noexcept
{
#ifdef _WIN32
    const DWORD error = GetLastError();
    if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_BROKEN_PIPE) {
        return EPIPE;
    }
#endif
    return errno != 0 ? errno : EIO;
}

} // namespace

int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, millisecond_clock clock,
                 prime_counter count)
{
    // Why the first write to `out` failed, and 0 while none has. Taken right
    // after each write, before anything else can change errno (reading a
    // number can).
    int write_error = 0;
    const auto write = [&out, &write_error](const auto&... parts) {
        clear_write_error();
        (out << ... << parts) << std::flush;
        if (!out && write_error == 0) {
            write_error = write_error_now();
        }
    };

    write("Input a positive integer (0 - 4294967295) : ");

    // The extraction skips leading white space, so empty lines are passed
    // over, and stops at the first character that cannot continue the number
    // (12abc reads as 12). An entry that yields no number at all (abc, 1e, or
    // the end of input) fails the extraction and is rejected. NaN compares
    // false both ways and is rejected with the out-of-range values.
    double entry = 0.0;
    if (!(in >> entry) || !(entry >= 0.0 && entry <= largest_entry)) {
        write("Invalid number! Range: 0 <= n <= 4294967295\n");
        return 1;
    }
    write("working...\n");

    const auto n = static_cast<std::uint32_t>(entry); // truncates: 10.9 counts up to 10
    const std::uint32_t start = clock();
    const std::uint32_t primes = count(n);
    const std::uint32_t stop = clock();

    // The tick difference as a signed 32-bit value, one tick per millisecond.
    const auto elapsed_ms = static_cast<double>(static_cast<std::int32_t>(stop - start));
    write("\n");
    write("--> primepi( ", n, " ) = ", primes, ",  Time : ", elapsed_ms, " msec\n");
    if (write_error != 0) {
        // A reader that went away (primepi | head -1) did so on purpose and
        // wants no word about it; every other failure is worth one line.
        if (write_error != EPIPE) {
            err << "primepi: cannot write the report: " << std::strerror(write_error) << std::endl;
        }
        return 2;
    }
    return 0;
}
