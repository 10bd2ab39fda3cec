#include "dialogue.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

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

bool is_digit(std::istream::int_type c) noexcept
{
    return c >= '0' && c <= '9';
}

// Reads the number at the front of `in` into `entry`: skips white space, then
// takes the longest run of characters that fits
//     [sign] digits-with-at-most-one-point [(e | E) [sign] digits]
// with at least one digit before the exponent mark, leaves the first
// character that does not fit unread, and converts what it took with strtod.
// False when nothing fits, or when what was taken is not a whole number (-,
// ., 1e, 1e+). This is how GNU's C++ library extracts a double in the "C"
// locale; other libraries differ (LLVM's takes 12abc whole and fails, and
// fails on 1e-400), so the program reads its entry itself, the same on every
// platform.
bool read_entry(std::istream& in, double& entry)
{
    const std::istream::sentry skip_white_space(in);
    if (!skip_white_space) {
        return false;
    }
    std::string taken;
    const auto take = [&in, &taken] { taken.push_back(static_cast<char>(in.get())); };
    const auto take_sign = [&in, &take] {
        if (in.peek() == '+' || in.peek() == '-') {
            take();
        }
    };
    take_sign();
    bool mantissa_has_digit = false;
    bool point_taken = false;
    for (;; take()) {
        if (is_digit(in.peek())) {
            mantissa_has_digit = true;
        } else if (in.peek() == '.' && !point_taken) {
            point_taken = true;
        } else {
            break;
        }
    }
    if ((in.peek() == 'e' || in.peek() == 'E') && mantissa_has_digit) {
        take();
        take_sign();
        while (is_digit(in.peek())) {
            take();
        }
    }
    if (taken.empty()) {
        return false;
    }
    // Beyond the largest double, strtod gives infinity, which the range test
    // rejects; below the smallest, zero, which it accepts.
    char* end = nullptr;
    entry = std::strtod(taken.c_str(), &end);
    return end == taken.c_str() + taken.size();
}

} // namespace

int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, millisecond_clock clock, prime_counter count,
                 read_failure_test read_failed)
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

    // Empty lines are passed over, and reading stops at the first character
    // that cannot continue the number (12abc reads as 12). An entry that
    // yields no number at all (abc, 1e, or the end of input) is rejected.
    double entry = 0.0;
    errno = 0;
    const bool entry_read = read_entry(in, entry);
    // A read that failed may have cut the entry short, even after digits.
    if (read_failed()) {
        const int read_error = errno != 0 ? errno : EIO;
        write("\n");
        err << "primepi: cannot read the input: " << std::strerror(read_error) << std::endl;
        return 1;
    }
    if (!entry_read || !(entry >= 0.0 && entry <= largest_entry)) {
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
