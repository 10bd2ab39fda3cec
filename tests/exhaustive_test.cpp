// Every candidate below 2^32, through every kernel that this processor has:
// the proof that the batch counter is exact for every n. Labelled
// `exhaustive`: minutes, not seconds (doc/verification.md).
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "batch_checks.hpp"
#include "batch_count.hpp"
#include "prime_sieve.hpp"
#include "tables.hpp"

namespace {

// A run of whole checkpoint gaps: gap k runs from checkpoint k to checkpoint
// k + 1, and gap 1040 from the last checkpoint to 2^32.
struct gap_run {
    std::size_t first;
    std::size_t end;
    std::string name;
};

constexpr std::size_t gaps = checkpoint_count;

// The whole range, cut into parts so that the tests of one kernel can run
// side by side.
std::vector<gap_run> parts()
{
    constexpr std::size_t count = 16;
    std::vector<gap_run> runs;
    for (std::size_t part = 0; part < count; ++part) {
        runs.push_back({part * gaps / count, (part + 1) * gaps / count,
                        "part_" + std::to_string(part + 1) + "_of_" + std::to_string(count)});
    }
    return runs;
}

class exhaustive_test : public testing::TestWithParam<std::tuple<batch_kernel, gap_run>> {};

// In each gap the kernel finds exactly the primes that the sieve finds,
// candidate by candidate, and as many as the checkpoints' counts differ by.
TEST_P(exhaustive_test, finds_exactly_the_primes_between_every_two_checkpoints)
{
    const batch_kernel& kernel = std::get<0>(GetParam());
    const gap_run& run = std::get<1>(GetParam());
    if (!kernel.processor_has_it()) {
        GTEST_SKIP() << "this processor lacks the instructions";
    }
    std::uint64_t candidates = 0;
    for (std::size_t k = run.first; k < run.end; ++k) {
        const checkpoint lo = checkpoint_table[k];
        const std::uint64_t hi = k + 1 < checkpoint_count ? checkpoint_table[k + 1].point : std::uint64_t{1} << 32;
        const std::vector<std::uint32_t> numbers = batch_checks::wheel_numbers(lo.point + 1, hi - 1);
        candidates += numbers.size();
        const std::vector<std::uint32_t> got = batch_checks::primes_found(kernel, numbers);
        const std::vector<std::uint32_t> expected = sieve::primes_between(lo.point, hi - 1);
        ASSERT_TRUE(got == expected) << "between " << lo.point << " and " << hi
                                     << ": first difference: " << batch_checks::first_difference(expected, got);
        if (k + 1 < checkpoint_count) {
            ASSERT_EQ(got.size(), checkpoint_table[k + 1].count - lo.count)
                << "between checkpoints " << k << " and " << k + 1;
        }
    }
    // For the ledger of whole proofs (tools/prove.sh), which records it.
    std::cout << "candidates checked: " << candidates << '\n';
}

std::string test_name(const testing::TestParamInfo<exhaustive_test::ParamType>& info)
{
    const gap_run& run = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + "_" + run.name;
}

INSTANTIATE_TEST_SUITE_P(all, exhaustive_test,
                         testing::Combine(testing::ValuesIn(batch_kernels), testing::ValuesIn(parts())), test_name);

#ifdef PRIMEPI_PROOF_TOP_GAPS
// The top slice of the range, whose candidates are the largest and have the
// most divisors: what CI proves on every run of a target whose whole check
// takes too long under its emulator (packaging/targets.txt).
INSTANTIATE_TEST_SUITE_P(top, exhaustive_test,
                         testing::Combine(testing::ValuesIn(batch_kernels),
                                          testing::Values(gap_run{gaps - PRIMEPI_PROOF_TOP_GAPS, gaps,
                                                                  "top_" + std::to_string(PRIMEPI_PROOF_TOP_GAPS) +
                                                                      "_gaps"})),
                         test_name);
#endif

} // namespace
