/*
 * Checks the tables from tables.hpp against the tests' own sieve and plain arithmetic: the
 * checkpoint points and their prime counts, the counts of small n, and the wheel of numbers
 * coprime to 30 with its phases. The checkpoints are two runs of multiples of 30, each point
 * rounded down to one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "prime_sieve.hpp"
#include "tables.hpp"

namespace {

TEST(tables_test, checkpoint_points_follow_the_two_runs)
{
    ASSERT_EQ(checkpoint_table.size(), 1041U);
    std::size_t i = 0;
    for (int k = 5; k <= 21; ++k, ++i) {
        // First run, entries 0 to 16: 2^k rounded down to a multiple of 30, e.g. k = 5 gives 32 /
        // 30 * 30 = 30 and k = 21 gives 2097150.
        EXPECT_EQ(checkpoint_table[i].point, (std::uint64_t{1} << k) / 30 * 30) << "entry " << i;
    }
    for (std::uint64_t j = 1; j <= 1024; ++j, ++i) {
        // Second run, entries 17 to 1040: j * 2^22 rounded down to a multiple of 30, in 64 bits
        // since j = 1024 reaches 2^32, giving 4294967280 for the last entry.
        EXPECT_EQ(checkpoint_table[i].point, j * (std::uint64_t{1} << 22) / 30 * 30) << "entry " << i;
    }
}

TEST(tables_test, every_checkpoint_count_matches_the_sieve)
{
    for (std::size_t i = 0; i < checkpoint_table.size(); ++i) {
        const checkpoint entry = checkpoint_table[i];
        // prime_count starts from the oracle file's counts, or sieves the whole range itself when
        // the file is absent.
        EXPECT_EQ(entry.count, sieve::prime_count(entry.point)) << "entry " << i << ", point " << entry.point;
    }
}

TEST(tables_test, reference_rows)
{
    struct row {
        std::size_t index;
        std::uint32_t point;
        std::uint32_t count;
    };
    // Fixed values, so the table is also checked against numbers that do not come from the sieve.
    const row rows[] = {
        {0, 30, 10},
        {1, 60, 17},
        {2, 120, 30},
        {3, 240, 52},
        {4, 510, 97},
        {5, 1020, 171},
        {6, 2040, 309},
        {7, 4080, 562},
        {8, 8190, 1027},
        {9, 16380, 1899},
        {10, 32760, 3512},
        {11, 65520, 6541},
        {15, 1048560, 82023},
        {16, 2097150, 155611},
        {17, 4194300, 295946},
        {18, 8388600, 564163},
        {19, 12582900, 823749},
        {20, 16777200, 1077870},
        {528, 2147483640, 105097564},
        {529, 2151677940, 105292742},
        {1036, 4278190080, 202524020},
        {1039, 4290772980, 203091198},
        {1040, 4294967280, 203280220},
    };
    for (const row& r : rows) {
        EXPECT_EQ(checkpoint_table[r.index].point, r.point) << "entry " << r.index;
        EXPECT_EQ(checkpoint_table[r.index].count, r.count) << "entry " << r.index;
    }
}

TEST(tables_test, small_counts_match_the_sieve)
{
    // Counts for n = 0 to 36, 37 entries.
    const std::vector<std::uint32_t> expected = sieve::prime_counts(0, 36);
    ASSERT_EQ(small_counts.size(), expected.size());
    for (std::size_t n = 0; n < small_counts.size(); ++n) {
        EXPECT_EQ(small_counts[n], expected[n]) << "n = " << n;
    }
}

TEST(tables_test, wheel_steps_from_7_visit_exactly_the_numbers_coprime_to_30)
{
    std::uint64_t c = 7;
    std::size_t phase = 0;
    // The phase wraps modulo 8, since each stretch of 30 holds eight numbers coprime to 30.
    for (int step = 0; step < 8; ++step, phase = (phase + 1) % 8) {
        c += wheel_steps[phase];
    }
    // One full turn adds 30: 7 + 30 = 37.
    EXPECT_EQ(c, 37U) << "one turn of the wheel from 7";

    c = 7;
    phase = 0;
    // Every step must land on the next m coprime to 30; a step too long or too short leaves c out
    // of step with m.
    for (std::uint64_t m = 7; m < 3000; ++m) {
        if (std::gcd(m, std::uint64_t{30}) != 1) {
            continue;
        }
        ASSERT_EQ(c, m) << "the wheel skipped or added a number";
        c += wheel_steps[phase];
        phase = (phase + 1) % 8;
    }
}

// From every number coprime to 30 in a stretch, the phase that its residue
// gives steps forward to the next such number and backward to the one
// before, as the walks step.
TEST(tables_test, the_phase_of_a_residue_steps_to_the_neighbouring_numbers_coprime_to_30)
{
    std::vector<std::uint32_t> coprime;
    for (std::uint32_t m = 31; m < 200; ++m) {
        if (std::gcd(m, 30U) == 1) {
            coprime.push_back(m);
        }
    }
    // The first and last numbers are skipped so each c tested has a neighbour on both sides in the
    // list.
    for (std::size_t i = 1; i + 1 < coprime.size(); ++i) {
        const std::uint32_t c = coprime[i];
        const std::uint32_t forward = forward_phase_of(c % 30);
        const std::uint32_t backward = backward_phase_of(c % 30);
        EXPECT_EQ(c + wheel_steps[forward], coprime[i + 1]) << "forward from " << c;
        EXPECT_EQ(c - wheel_steps[backward], coprime[i - 1]) << "backward from " << c;
        EXPECT_EQ(wheel_residues[next_phase(forward)], coprime[i + 1] % 30) << "forward from " << c;
        EXPECT_EQ(forward_phase_of(coprime[i - 1] % 30), backward) << "backward from " << c;
        EXPECT_EQ(previous_phase(backward), backward_phase_of(coprime[i - 1] % 30)) << "backward from " << c;
    }
}

} // namespace
