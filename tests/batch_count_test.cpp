#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <vector>

#include "batch_checks.hpp"
#include "batch_count.hpp"
#include "prime_sieve.hpp"

namespace {

using batch_checks::first_difference;
using batch_checks::primes_found;

class batch_kernel_test : public testing::TestWithParam<batch_kernel> {
protected:
    void SetUp() override
    {
        if (!GetParam().processor_has_it()) {
            GTEST_SKIP() << "this processor lacks the instructions";
        }
    }
};

// Runs of consecutive candidates at the bottom, across 2^31 and at the top,
// cut into batches of every size that a vector or a group of vectors could
// get wrong at its edges, checked against the sieve.
TEST_P(batch_kernel_test, agrees_with_the_sieve_in_batches_of_every_awkward_size)
{
    for (const auto& [first, last] : {std::pair<std::uint64_t, std::uint64_t>{31, 300000},
                                      {2147483648U - 100000, 2147483648U + 100000},
                                      {4294967295U - 200000, 4294967295U}}) {
        const std::vector<std::uint32_t> candidates = batch_checks::wheel_numbers(first, last);
        const std::vector<std::uint32_t> expected = sieve::primes_between(std::max<std::uint64_t>(first, 7), last);
        for (const std::size_t size :
             {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{63}, std::size_t{64},
              std::size_t{65}, std::size_t{1000}, batch_capacity - 1, batch_capacity}) {
            const std::vector<std::uint32_t> got = primes_found(GetParam(), candidates, size);
            ASSERT_TRUE(got == expected) << "from " << first << " to " << last << " in batches of " << size
                                         << ": first difference: " << first_difference(expected, got);
        }
    }
}

// Batches that mix candidates far apart: the smallest decides how far a
// chunk of divisors may go, and the largest how far the count goes.
TEST_P(batch_kernel_test, mixes_small_and_large_candidates_in_one_batch)
{
    const std::vector<std::uint32_t> mixes[] = {
        {31, 37, 41, 43, 47, 49, 53, 121, 169, 4294967279U, 4294967291U},
        {49, 4294574089U},                      // 7^2, the first divisor's square, and 65533^2 = (13 * 71^2)^2
        {961, 65521, 4293001441U, 4294967291U}, // 31^2, the largest prime below 2^16 and its square
        {961, 1369, 4489, 5041},                // squares at the edges of the divisor groups: 31^2, 37^2, 67^2, 71^2
        {},
    };
    for (const std::vector<std::uint32_t>& mix : mixes) {
        std::vector<std::uint32_t> expected;
        std::copy_if(mix.begin(), mix.end(), std::back_inserter(expected),
                     [](std::uint32_t c) -> bool { return sieve::primality(c, c)[0]; });
        const std::vector<std::uint32_t> got = primes_found(GetParam(), mix);
        EXPECT_TRUE(got == expected) << "first difference: " << first_difference(expected, got);
    }
}

// The numbers where a kernel could slip: the squares of primes and their neighbours
// (a divisor equal to the root, in any lane), products of two primes near
// 2^16, and, for every prime p below 2^16, p times the largest prime q >= p
// with p * q < 2^32 and that product's neighbours, so that every divisor that
// can be the first to divide is met at the top of the range.
std::vector<std::uint32_t> hard_candidates()
{
    std::vector<std::uint64_t> numbers;
    const std::vector<bool> small_prime = sieve::primality(0, 65535);
    std::vector<std::uint64_t> large_primes;
    for (std::uint64_t p = 7; p < small_prime.size(); ++p) {
        if (!small_prime[p]) {
            continue;
        }
        for (std::uint64_t c = p * p - 30; c <= std::min<std::uint64_t>(p * p + 30, 4294967295U); ++c) {
            numbers.push_back(c);
        }
        // Prime gaps below 2^30 are far shorter than 1000.
        const std::uint64_t top = 4294967295U / p;
        const std::vector<bool> below_top = sieve::primality(top - 1000, top);
        std::uint64_t q = top;
        while (!below_top[q - (top - 1000)]) {
            --q;
        }
        if (q >= p) {
            for (std::uint64_t c = p * q - 2; c <= std::min<std::uint64_t>(p * q + 2, 4294967295U); ++c) {
                numbers.push_back(c);
            }
        }
        if (p > 65000) {
            large_primes.push_back(p);
        }
    }
    for (const std::uint64_t p : large_primes) {
        for (const std::uint64_t q : large_primes) {
            if (p * q < (std::uint64_t{1} << 32)) {
                numbers.push_back(p * q);
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<std::uint32_t> candidates;
    for (const std::uint64_t c : numbers) {
        if (c > 30 && std::gcd(c, std::uint64_t{30}) == 1) {
            candidates.push_back(static_cast<std::uint32_t>(c));
        }
    }
    return candidates;
}

// The primes among sorted, distinct candidates, by the sieve: one window for
// each run of candidates less than 60 apart.
std::vector<std::uint32_t> primes_among(const std::vector<std::uint32_t>& candidates)
{
    std::vector<std::uint32_t> primes;
    for (auto run = candidates.begin(); run != candidates.end();) {
        auto end = std::next(run);
        while (end != candidates.end() && *end - *std::prev(end) < 60) {
            ++end;
        }
        for (const std::uint32_t p : sieve::primes_between(*run, *std::prev(end))) {
            if (std::binary_search(run, end, p)) {
                primes.push_back(p);
            }
        }
        run = end;
    }
    return primes;
}

TEST_P(batch_kernel_test, agrees_with_the_sieve_on_hard_candidates)
{
    static const std::vector<std::uint32_t> candidates = hard_candidates();
    static const std::vector<std::uint32_t> expected = primes_among(candidates);
    const std::vector<std::uint32_t> got = primes_found(GetParam(), candidates);
    EXPECT_TRUE(got == expected) << "first difference: " << first_difference(expected, got);
}

INSTANTIATE_TEST_SUITE_P(all, batch_kernel_test, testing::ValuesIn(batch_kernels),
                         [](const testing::TestParamInfo<batch_kernel>& info) { return info.param.name; });

// The counter runs the fastest kernel that this processor has, and none that
// it lacks. This processor may have them all, so CI also runs this test under
// qemu-x86_64 emulating older ones, with PRIMEPI_EXPECTED_KERNEL naming the
// kernel that each should get.
TEST(batch_count_test, runs_the_fastest_kernel_that_the_processor_has)
{
    EXPECT_STREQ(batch_kernels.back().name, "portable");
    EXPECT_TRUE(batch_kernels.back().processor_has_it());
    const batch_kernel& chosen = chosen_kernel();
    EXPECT_TRUE(chosen.processor_has_it()) << chosen.name;
    EXPECT_EQ(&chosen, &fastest_kernel());
    // The kernels are listed fastest first.
    const auto* row = batch_kernels.begin();
    for (; row != batch_kernels.end() && row != &chosen; ++row) {
        EXPECT_FALSE(row->processor_has_it()) << row->name << " is faster and was not chosen";
    }
    ASSERT_NE(row, batch_kernels.end()) << chosen.name << " is not in the table";
    if (const char* expected = std::getenv("PRIMEPI_EXPECTED_KERNEL")) {
        EXPECT_STREQ(chosen.name, expected);
    }

    std::vector<std::uint32_t> batch = batch_checks::wheel_numbers(31, 15000);
    const std::vector<std::uint32_t> expected = sieve::primes_between(31, 15000);
    ASSERT_LE(batch.size(), batch_capacity);
    batch.resize(count_wheel_primes(batch.data(), batch.size()));
    EXPECT_TRUE(batch == expected) << "first difference: " << first_difference(expected, batch);
}

} // namespace
