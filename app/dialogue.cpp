#include "dialogue.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

bool is_digit(int c) noexcept
{
    return c >= '0' && c <= '9';
}

// White space as the "C" locale has it: space, \t, \n, \v, \f and \r.
bool is_space(int c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Writes value in decimal at out, and returns the end of what it wrote.
char* put_decimal(char* out, std::uint64_t value) noexcept
{
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count != 0) {
        *out++ = digits[--count];
    }
    return out;
}

// Writes text, without its terminating zero, at out, and returns the end of
// what it wrote.
char* put_text(char* out, const char* text) noexcept
{
    for (; *text != '\0'; ++text) {
        *out++ = *text;
    }
    return out;
}

// Writes milliseconds at out as printf's %g writes them, the default format
// of a C++ stream: in full below a million, and from there in six
// significant digits, rounded half to even as the exact value is, with their
// trailing zeros dropped, and a power of ten of at least two digits
// (1.23457e+06, 1e+07). Returns the end of what it wrote.
char* put_milliseconds(char* out, std::int32_t milliseconds) noexcept
{
    const std::int64_t value = milliseconds;
    if (value < 0) {
        *out++ = '-';
    }
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    constexpr std::uint64_t six_digits = 1'000'000;
    if (magnitude < six_digits) {
        return put_decimal(out, magnitude);
    }
    int power = 5;
    std::uint64_t unit = 1; // the value of the sixth significant digit
    while (magnitude / unit >= six_digits) {
        unit *= 10;
        ++power;
    }
    std::uint64_t significand = magnitude / unit;
    const std::uint64_t rest = magnitude % unit;
    if (rest > unit / 2 || (rest == unit / 2 && significand % 2 == 1)) {
        ++significand;
    }
    if (significand == six_digits) {
        significand /= 10;
        ++power;
    }
    while (significand % 10 == 0) {
        significand /= 10;
    }
    char digits[20];
    char* const digits_end = put_decimal(digits, significand);
    *out++ = digits[0];
    if (digits_end - digits > 1) {
        *out++ = '.';
        for (const char* digit = digits + 1; digit != digits_end; ++digit) {
            *out++ = *digit;
        }
    }
    *out++ = 'e';
    *out++ = '+';
    if (power < 10) {
        *out++ = '0';
    }
    return put_decimal(out, static_cast<std::uint64_t>(power));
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

// Reads the number at the front of the input into `entry`: skips white space,
// then takes the longest run of characters that fits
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
bool read_entry(const console_streams& in, double& entry) noexcept
{
    while (is_space(in.peek())) {
        in.take();
    }
    const auto take_sign = [&in]() -> char {
        const int c = in.peek();
        if (c != '+' && c != '-') {
            return '\0';
        }
        in.take();
        return static_cast<char>(c);
    };
    const char sign = take_sign();
    // [sign] 0 . digits [1] e power, and strtod's terminating zero.
    char rewritten[1 + 2 + kept_digits + 1 + 1 + 20 + 1];
    char* const digits = rewritten + 3;
    std::size_t digit_count = 0;
    bool dropped_nonzero = false;
    long long power = 0; // the entry is 0.DIGITS times ten to it
    bool mantissa_has_digit = false;
    bool point_taken = false;
    for (;;) {
        const int c = in.peek();
        if (is_digit(c)) {
            in.take();
            mantissa_has_digit = true;
            if (digit_count == 0 && c == '0') {
                // A leading zero: after the point, it makes the number smaller.
                power = point_taken ? bounded_power(power - 1) : power;
                continue;
            }
            if (digit_count < kept_digits) {
                digits[digit_count++] = static_cast<char>(c);
            } else {
                dropped_nonzero = dropped_nonzero || c != '0';
            }
            power = point_taken ? power : bounded_power(power + 1);
        } else if (c == '.' && !point_taken) {
            in.take();
            point_taken = true;
        } else {
            break;
        }
    }
    bool exponent_complete = true;
    if ((in.peek() == 'e' || in.peek() == 'E') && mantissa_has_digit) {
        in.take();
        const char exponent_sign = take_sign();
        long long exponent = 0;
        exponent_complete = false;
        while (is_digit(in.peek())) {
            exponent = bounded_power(exponent * 10 + (in.peek() - '0'));
            in.take();
            exponent_complete = true;
        }
        power = bounded_power(power + (exponent_sign == '-' ? -exponent : exponent));
    }
    if (!mantissa_has_digit || !exponent_complete) {
        return false;
    }
    char* const text = sign != '\0' ? rewritten : rewritten + 1;
    rewritten[0] = sign;
    rewritten[1] = '0';
    rewritten[2] = '.';
    if (digit_count == 0) {
        digits[digit_count++] = '0';
        power = 0;
    }
    char* out = digits + digit_count;
    if (dropped_nonzero) {
        *out++ = '1';
    }
    *out++ = 'e';
    if (power < 0) {
        *out++ = '-';
    }
    out = put_decimal(out, static_cast<std::uint64_t>(power < 0 ? -power : power));
    *out = '\0';
    // Beyond the largest double, strtod gives infinity, which the range test
    // rejects; below the smallest, zero, which it accepts.
    entry = std::strtod(text, nullptr);
    return true;
}

} // namespace

int run_dialogue(const console_streams& streams, millisecond_clock clock, prime_counter count)
{
    // Why the first write to the output failed, and 0 while none has; after
    // it, nothing more is written. Taken right after each write, before
    // anything else can change errno (reading a number can).
    int write_error = 0;
    const auto write = [&streams, &write_error](const char* text, std::size_t size) {
        if (write_error != 0) {
            return;
        }
        clear_write_error();
        if (!streams.write_output(text, size)) {
            write_error = write_error_now();
        }
    };
    const auto write_text = [&write](const char* text) { write(text, std::strlen(text)); };
    const auto say_error = [&streams](const char* what, int error) {
        const char* const reason = std::strerror(error);
        streams.write_error(what, std::strlen(what));
        streams.write_error(reason, std::strlen(reason));
        streams.write_error("\n", 1);
    };

    write_text("Input a positive integer (0 - 4294967295) : ");

    // Empty lines are passed over, and reading stops at the first character
    // that cannot continue the number (12abc reads as 12). An entry that
    // yields no number at all (abc, 1e, or the end of input) is rejected.
    double entry = 0.0;
    errno = 0;
    const bool entry_read = read_entry(streams, entry);
    // A read that failed may have cut the entry short, even after digits.
    if (streams.read_failed()) {
        const int read_error = errno != 0 ? errno : EIO;
        write_text("\n");
        say_error("primepi: cannot read the input: ", read_error);
        return 1;
    }
    if (!entry_read || !(entry >= 0.0 && entry <= largest_entry)) {
        write_text("Invalid number! Range: 0 <= n <= 4294967295\n");
        return 1;
    }
    write_text("working...\n");

    const auto n = static_cast<std::uint32_t>(entry); // truncates: 10.9 counts up to 10
    const std::uint32_t start = clock();
    const std::uint32_t primes = count(n);
    const std::uint32_t stop = clock();

    // The tick difference as a signed 32-bit value, one tick per millisecond.
    const auto elapsed_ms = static_cast<std::int32_t>(stop - start);
    write_text("\n");
    char report[80];
    char* out = put_text(report, "--> primepi( ");
    out = put_decimal(out, n);
    out = put_text(out, " ) = ");
    out = put_decimal(out, primes);
    out = put_text(out, ",  Time : ");
    out = put_milliseconds(out, elapsed_ms);
    out = put_text(out, " msec\n");
    write(report, static_cast<std::size_t>(out - report));
    if (write_error != 0) {
        // A reader that went away (primepi | head -1) did so on purpose and
        // wants no word about it; every other failure is worth one line.
        if (write_error != EPIPE) {
            say_error("primepi: cannot write the report: ", write_error);
        }
        return 2;
    }
    return 0;
}
