// Exact divisibility by an odd number with one multiplication and one
// comparison, no division (Granlund and Montgomery, "Division by invariant
// integers using multiplication", 1994, section 9; Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019).
#pragma once

#include <cstdint>
#include <limits>

// For odd d: d divides c exactly when c * inverse mod 2^32 <= bound, where
// inverse is the inverse of d modulo 2^32 and bound = floor((2^32 - 1) / d).
// Why: multiplying by the inverse permutes the 32-bit numbers and maps each
// multiple k * d to k itself, so the multiples of d, and only they, land on
// 0 ... bound.
struct divisor_test {
    std::uint32_t inverse;
    std::uint32_t bound;
};

// The inverse of odd d modulo 2^32. d * d = 1 mod 8 for every odd d, so x = d
// is right in its low 3 bits, and each Newton step x(2 - dx) doubles the bits
// that are right: 6, 12, 24, 48.
constexpr std::uint32_t inverse_mod_2_32(std::uint32_t d) noexcept
{
    std::uint32_t x = d;
    for (int step = 0; step < 4; ++step) {
        x *= 2 - d * x;
    }
    return x;
}

// The test for odd d.
constexpr divisor_test divisor_test_of(std::uint32_t d) noexcept
{
    return {inverse_mod_2_32(d), std::numeric_limits<std::uint32_t>::max() / d};
}

// Whether the odd d of `test` divides c.
constexpr bool divides(divisor_test test, std::uint32_t c) noexcept
{
    return c * test.inverse <= test.bound;
}
