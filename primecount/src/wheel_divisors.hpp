// The trial divisors of the wheel, as exact divisibility tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The eight trial divisors of wheel turn t, 30t + 7, 11, 13, 17, 19, 23, 29
// and 31, as their tests (see divisibility.hpp), lane j holding the j-th: one
// cache line a turn, so that a kernel loads a turn's tests as two vectors or
// broadcasts them one by one.
struct alignas(64) wheel_turn {
    std::array<std::uint32_t, 8> inverse;
    std::array<std::uint32_t, 8> bound;
};

// Turns 0 ... 2184 hold every number coprime to 30 from 7 up to 65533, the
// trial divisors of every 32-bit number (whose roots are at most 65535), and
// the last turn runs on past the root of 2^32 to 65551. Derived from
// wheel_steps when the program is compiled (constexpr), so that it costs
// nothing when the program runs: worked out for each batch instead, the
// bounds alone would take a division per divisor, some 70 million cycles over
// the slowest count's 137 batches, a third of its time. 140 KiB, read a turn
// at a time.
inline constexpr std::size_t wheel_turn_count = 2185;
extern const std::array<wheel_turn, wheel_turn_count> wheel_turns;

// The first divisor of turn t.
constexpr std::uint32_t first_divisor_of_turn(std::size_t t) noexcept
{
    return static_cast<std::uint32_t>(30 * t + 7);
}
