#include "batch_count.hpp"

#include <algorithm>

#include "integer_sqrt.hpp"
#include "prime_divisors.hpp"

namespace {

// The chunks of divisors grow with the divisors: a small divisor strikes out
// many candidates, so dropping them soon saves work, while a large one strikes
// out few. With prime divisors, growths of 2 to 16 and batches of 2048 to
// 16384 candidates all ran within 5% of one another; 4 and 4096 are kept.
constexpr std::size_t chunk_growth = 4;

// How many groups of divisors the chunk that starts at group g tries: the
// chunks grow by a factor of about 1 + 1 / chunk_growth.
constexpr std::size_t chunk_length(std::size_t g) noexcept
{
    return std::max<std::size_t>(1, g / chunk_growth);
}

// Counts the primes among candidates[0, size) with the kernel
// remove_divisible, trying the prime divisors a chunk of groups at a time.
// The batch is kept in three regions:
//
//   [ found prime       | undecided, ascending      | dropped, unused ]
//   0                   primes_end                  undecided_end     size
//
// Every group before next_group has been tried on every undecided candidate,
// and divides none of them. Each round:
//  1. The undecided candidates below the square of the next untried prime,
//     the first of next_group, have had every prime up to their roots tried:
//     they are prime. They are a prefix, as the candidates ascend, so the
//     found primes grow over them. None left undecided: done.
//  2. The chunk of groups to try next starts at next_group, and ends after
//     chunk_length groups, or after the group that holds the largest prime
//     not above the root of the smallest undecided candidate, whichever
//     comes first. That group's first prime is at most the root, and all its
//     primes lie below the square of its first (a static_assert in
//     prime_divisors.cpp checks it of every group), so every divisor that the
//     chunk tries lies below every candidate that it is tried on: a divisor
//     that divides a candidate is a proper divisor, and the candidate
//     composite. The chunk holds one group
//     at least, since the smallest undecided candidate is not below the
//     square of next_group's first prime (step 1).
//  3. The kernel drops the undecided candidates that a prime of the chunk
//     divides, keeping the rest in order at the front of the region.
// Once every group has been tried, the next prime is 65537, whose square
// exceeds every candidate, so step 1 ends the count.
std::size_t count_with(remove_divisible_function remove_divisible, std::uint32_t* candidates, std::size_t size) noexcept
{
    std::size_t primes_end = 0;
    std::size_t undecided_end = size;
    std::size_t next_group = 0;
    for (;;) {
        const std::uint64_t next_prime = first_prime_of_group(next_group);
        while (primes_end < undecided_end && candidates[primes_end] < next_prime * next_prime) {
            ++primes_end;
        }
        if (primes_end == undecided_end) {
            return primes_end;
        }

        const std::uint32_t smallest_undecided = candidates[primes_end];
        const std::size_t root_group = group_of_largest_prime_not_above(integer_sqrt(smallest_undecided));
        const std::size_t chunk_end = std::min(next_group + chunk_length(next_group), root_group + 1);

        const std::size_t kept =
            remove_divisible(candidates + primes_end, undecided_end - primes_end, next_group, chunk_end);
        undecided_end = primes_end + kept;
        next_group = chunk_end;
    }
}

// The kernel's function where this processor has it; the portable one, which
// every processor has, otherwise.
remove_divisible_function function_of(const batch_kernel& kernel) noexcept
{
    return kernel.processor_has_it() ? kernel.remove_divisible : batch_kernels.back().remove_divisible;
}

} // namespace

const batch_kernel& fastest_kernel() noexcept
{
    // The last row, the portable kernel, is available everywhere.
    const auto* kernel = batch_kernels.begin();
    while (!kernel->processor_has_it()) {
        ++kernel;
    }
    return *kernel;
}

std::size_t count_wheel_primes_with(const batch_kernel& kernel, std::uint32_t* candidates, std::size_t size) noexcept
{
    return count_with(function_of(kernel), candidates, size);
}

const batch_kernel& chosen_kernel() noexcept
{
    static const batch_kernel& chosen = fastest_kernel();
    return chosen;
}

std::size_t count_wheel_primes(std::uint32_t* candidates, std::size_t size) noexcept
{
    static const remove_divisible_function chosen = chosen_kernel().remove_divisible;
    return count_with(chosen, candidates, size);
}
