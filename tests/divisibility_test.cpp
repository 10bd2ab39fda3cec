#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>

#include "divisibility.hpp"
#include "wheel_divisors.hpp"

namespace {

// Turn by turn, lane by lane, the table holds a test for each number coprime
// to 30 from 7 on, in order, that answers as % does: on the multiples and
// their neighbours at both ends of the 32-bit range, where the bound is
// decided, and on random numbers (fixed seed).
TEST(divisibility_test, wheel_turns_test_the_numbers_coprime_to_30_in_order)
{
    constexpr std::uint32_t seed = 20261212;
    std::mt19937 random(seed);
    std::uint64_t d = 7;
    for (std::size_t t = 0; t < wheel_turns.size(); ++t) {
        for (std::size_t j = 0; j < 8; ++j, ++d) {
            while (std::gcd(d, std::uint64_t{30}) != 1) {
                ++d;
            }
            const divisor_test test{wheel_turns[t].inverse[j], wheel_turns[t].bound[j]};
            const std::uint64_t largest_multiple = 4294967295U / d * d;
            std::vector<std::uint64_t> numbers{0, 1, d - 1, d, d + 1, 2 * d, largest_multiple - d,
                                               largest_multiple - 1, largest_multiple, 4294967295U};
            if (largest_multiple < 4294967295U) {
                numbers.push_back(largest_multiple + 1);
            }
            for (int i = 0; i < 8; ++i) {
                numbers.push_back(random());
            }
            for (const std::uint64_t c : numbers) {
                ASSERT_EQ(divides(test, static_cast<std::uint32_t>(c)), c % d == 0)
                    << "turn " << t << ", lane " << j << ": d = " << d << ", c = " << c << " (seed " << seed << ")";
            }
        }
    }
    // The turns reach the root of every 32-bit number, 65535, and stop there.
    EXPECT_GT(d, 65535U);
    EXPECT_LE(d, 65535U + 30);
}

} // namespace
