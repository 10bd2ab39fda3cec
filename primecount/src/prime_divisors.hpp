// The trial divisors: the primes from 7 to the largest below 2^16, as exact
// divisibility tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The least divisor above 1 of a composite number is a prime at most its root,
// and no candidate of a walk is divisible by 2, 3 or 5, so the primes from 7
// to 65521, the largest prime at most 65535 (the root of 2^32 - 1), are the only
// trial divisors that 32-bit candidates need: 6539 of them, where the numbers
// coprime to 30 up to 65535 are 17475.
inline constexpr std::size_t prime_divisor_count = 6539;
extern const std::array<std::uint32_t, prime_divisor_count> prime_divisors;

// The first prime above 2^16: the divisor that would follow the last one. Its
// square exceeds every 32-bit number, so every candidate left when the
// divisors run out is prime.
inline constexpr std::uint32_t prime_after_divisors = 65537;

// Eight prime divisors in a row, as their tests (see divisibility.hpp), lane j
// holding the j-th: one cache line a group, so that a kernel loads a group's
// tests as two vectors or broadcasts them one by one.
struct alignas(64) prime_group {
    std::array<std::uint32_t, 8> inverse;
    std::array<std::uint32_t, 8> bound;
};

// Group g holds prime_divisors[8g] to prime_divisors[8g + 7]. The last group
// holds the last three primes and five lanes of padding whose test divides
// only 0, which no candidate is. Derived from the wheel when the program is
// compiled (constexpr), or, in WebAssembly, when it starts: 51 KiB, read a
// group at a time.
inline constexpr std::size_t prime_group_count = (prime_divisor_count + 7) / 8;
extern const std::array<prime_group, prime_group_count> prime_groups;

// The smallest prime of group g; prime_after_divisors for g = prime_group_count.
inline std::uint32_t first_prime_of_group(std::size_t g) noexcept
{
    return g < prime_group_count ? prime_divisors[8 * g] : prime_after_divisors;
}

// The group that holds the largest prime divisor not above root, for
// 7 <= root <= 65535.
std::size_t group_of_largest_prime_not_above(std::uint32_t root) noexcept;
