#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "divisibility.hpp"
#include "prime_divisors.hpp"
#include "prime_sieve.hpp"

namespace {

// The divisors are exactly the primes that the sieve finds from 7 to 65535,
// in order, each in its place in the groups.
TEST(prime_divisors_test, are_the_primes_from_7_to_the_largest_below_2_to_the_16)
{
    const std::vector<std::uint32_t> expected = sieve::primes_between(7, 65535);
    const std::vector<std::uint32_t> got(prime_divisors.begin(), prime_divisors.end());
    ASSERT_EQ(got, expected);
    for (std::size_t g = 0; g <= prime_group_count; ++g) {
        const std::uint64_t first = 8 * g < expected.size() ? expected[8 * g] : 65537;
        ASSERT_EQ(first_prime_of_group(g), first) << "group " << g;
    }
    // Every root of a 32-bit number finds the group of the largest prime not
    // above it.
    std::size_t largest = 0;
    for (std::uint32_t root = 7; root <= 65535; ++root) {
        while (largest + 1 < expected.size() && expected[largest + 1] <= root) {
            ++largest;
        }
        ASSERT_EQ(group_of_largest_prime_not_above(root), largest / 8) << "root " << root;
    }
}

// Each lane of each group holds a test that answers as % does for its prime:
// on the multiples and their neighbours at both ends of the 32-bit range,
// where the bound is decided, and on random numbers (fixed seed). The padding
// lanes after the last prime divide none of them but 0.
TEST(prime_divisors_test, each_lane_tests_divisibility_by_its_prime)
{
    constexpr std::uint32_t seed = 20261212;
    std::mt19937 random(seed);
    const std::vector<std::uint32_t> primes = sieve::primes_between(7, 65535);
    for (std::size_t i = 0; i < 8 * prime_group_count; ++i) {
        const divisor_test test{prime_groups[i / 8].inverse[i % 8], prime_groups[i / 8].bound[i % 8]};
        // A padding lane is checked as if its divisor were 2^32, beyond every
        // number tested.
        const std::uint64_t d = i < primes.size() ? primes[i] : std::uint64_t{1} << 32;
        const std::uint64_t largest_multiple = 4294967295U / d * d;
        std::vector<std::uint64_t> numbers{0, 1, 2, 3, 4294967294U, 4294967295U};
        for (int k = 0; k < 8; ++k) {
            numbers.push_back(random());
        }
        if (d < 65536) {
            // One past the largest multiple wraps to 0 when that is 2^32 - 1.
            numbers.insert(numbers.end(), {d - 1, d, d + 1, 2 * d, d * d, largest_multiple - d, largest_multiple - 1,
                                           largest_multiple, (largest_multiple + 1) % (std::uint64_t{1} << 32)});
        }
        for (const std::uint64_t c : numbers) {
            ASSERT_EQ(divides(test, static_cast<std::uint32_t>(c)), c % d == 0)
                << "group " << i / 8 << ", lane " << i % 8 << ": d = " << d << ", c = " << c << " (seed " << seed
                << ")";
        }
    }
}

} // namespace
