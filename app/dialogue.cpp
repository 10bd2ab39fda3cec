#include "dialogue.hpp"

#include <cerrno>
#include <cstddef>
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

// An entry is converted from its first significant digits, at most this
// many, and whether any digit after them is not zero: more than the 767
// significant digits that can tell a decimal from a halfway point between
// two doubles, so the value is the one that the whole entry converts to,
// read in bounded memory however long the entry.
constexpr std::size_t kept_digits = 800;
// Powers of ten are counted up to this bound either way, which an entry
// would need a petabyte of digits to pass; far beyond any double's.
constexpr long long power_bound = 1'000'000'000'000'000;

long long bounded_power(long long power) noexcept
{
    return power < -power_bound ? -power_bound : (power > power_bound ? power_bound : power);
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
// platform. What strtod converts is the entry rewritten short, as
// [sign]0.DIGITS[1]ePOWER: its significant digits (kept_digits at most, and a
// 1 after them where a dropped digit was not zero) and its power of ten.
bool read_entry(std::istream& in, double& entry)
{
    const std::istream::sentry skip_white_space(in);
    if (!skip_white_space) {
        return false;
    }
    const auto take_sign = [&in]() -> char {
        return in.peek() == '+' || in.peek() == '-' ? static_cast<char>(in.get()) : '\0';
    };
    const char sign = take_sign();
    std::string digits;
    bool dropped_nonzero = false;
    long long power = 0; // the entry is 0.DIGITS times ten to it
    bool mantissa_has_digit = false;
    bool point_taken = false;
    for (;;) {
        if (is_digit(in.peek())) {
            const char digit = static_cast<char>(in.get());
            mantissa_has_digit = true;
            if (digits.empty() && digit == '0') {
                // A leading zero: after the point, it makes the number smaller.
                power = point_taken ? bounded_power(power - 1) : power;
                continue;
            }
            if (digits.size() < kept_digits) {
                digits.push_back(digit);
            } else {
                dropped_nonzero = dropped_nonzero || digit != '0';
            }
            power = point_taken ? power : bounded_power(power + 1);
        } else if (in.peek() == '.' && !point_taken) {
            in.get();
            point_taken = true;
        } else {
            break;
        }
    }
    bool exponent_complete = true;
    if ((in.peek() == 'e' || in.peek() == 'E') && mantissa_has_digit) {
        in.get();
        const char exponent_sign = take_sign();
        long long exponent = 0;
        exponent_complete = false;
        while (is_digit(in.peek())) {
            exponent = bounded_power(exponent * 10 + (in.get() - '0'));
            exponent_complete = true;
        }
        power = bounded_power(power + (exponent_sign == '-' ? -exponent : exponent));
    }
    if (!mantissa_has_digit || !exponent_complete) {
        return false;
    }
    std::string rewritten;
    if (sign != '\0') {
        rewritten.push_back(sign);
    }
    rewritten += "0.";
    rewritten += digits.empty() ? "0" : digits;
    if (dropped_nonzero) {
        rewritten.push_back('1');
    }
    // Beyond the largest double, strtod gives infinity, which the range test
    // rejects; below the smallest, zero, which it accepts.
    rewritten += "e" + std::to_string(digits.empty() ? 0 : power);
    entry = std::strtod(rewritten.c_str(), nullptr);
    return true;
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
