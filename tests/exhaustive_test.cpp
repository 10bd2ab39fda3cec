// Every candidate below 2^32, through every kernel that this processor has:
// the proof that the batch counter is exact for every n. Labelled
// `exhaustive`: minutes, not seconds (doc/verification.md).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "batch_checks.hpp"
#include "batch_count.hpp"
#include "prime_sieve.hpp"
#include "tables.hpp"

namespace {

// The range is cut into parts of whole checkpoint gaps, so that the tests of
// one kernel can run side by side.
constexpr std::size_t parts = 16;

class exhaustive_test : public testing::TestWithParam<std::tuple<batch_kernel, std::size_t>> {};

// Between each two neighbouring checkpoints, and from the last one to 2^32,
// the kernel finds exactly the primes that the sieve finds, candidate by
// candidate, and as many as the checkpoints' counts differ by.
TEST_P(exhaustive_test, finds_exactly_the_primes_between_every_two_checkpoints)
{
    const auto [kernel, part] = GetParam();
    if (!kernel.processor_has_it()) {
        GTEST_SKIP() << "this processor lacks the instructions";
    }
    // Gap k runs from checkpoint k to checkpoint k + 1; gap 1040 from the
    // last checkpoint to 2^32.
    const std::size_t gaps = checkpoint_count;
    for (std::size_t k = part * gaps / parts; k < (part + 1) * gaps / parts; ++k) {
        const checkpoint lo = checkpoint_table[k];
        const std::uint64_t hi = k + 1 < checkpoint_count ? checkpoint_table[k + 1].point : std::uint64_t{1} << 32;
        const std::vector<std::uint32_t> got =
            batch_checks::primes_found(kernel, batch_checks::wheel_numbers(lo.point + 1, hi - 1));
        const std::vector<std::uint32_t> expected = sieve::primes_between(lo.point, hi - 1);
        ASSERT_TRUE(got == expected) << "between " << lo.point << " and " << hi
                                     << ": first difference: " << batch_checks::first_difference(expected, got);
        if (k + 1 < checkpoint_count) {
            ASSERT_EQ(got.size(), checkpoint_table[k + 1].count - lo.count)
                << "between checkpoints " << k << " and " << k + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(all, exhaustive_test,
                         testing::Combine(testing::ValuesIn(batch_kernels), testing::Range<std::size_t>(0, parts)),
                         [](const testing::TestParamInfo<exhaustive_test::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_part_" +
                                    std::to_string(std::get<1>(info.param) + 1) + "_of_" + std::to_string(parts);
                         });

} // namespace
