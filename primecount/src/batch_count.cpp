#include "batch_count.hpp"

#include <algorithm>

#include "kernels/kernels.hpp"
#include "prime_divisors.hpp"
#include "trial_division.hpp"

namespace {

// The chunks of divisors grow with the divisors: a small divisor strikes out
// many candidates, so dropping them soon saves work, while a large one strikes
// out few. A chunk that starts at group g runs for max(1, g / chunk_growth)
// groups, so the chunks grow by a factor of about 1 + 1 / chunk_growth. With
// prime divisors, growths of 2 to 16 and batches of 2048 to 16384 candidates
// all ran within 5% of one another; 4 and 4096 are kept.
constexpr std::size_t chunk_growth = 4;

// The batch is kept in three parts: candidates[0, primes), found prime;
// candidates[primes, undecided_end), not yet decided, still ascending; and
// what the kernels left behind them. Before each chunk of groups, the
// undecided candidates below the square of the next prime divisor are prime,
// since every prime up to their roots has been tried; they are a prefix,
// since the candidates ascend. The chunk then ends no later than the group
// that holds the largest prime not above the root of the smallest undecided
// candidate, so every divisor that a chunk tries lies below every candidate it
// is tried on (a group's primes all lie below its first one squared): a
// divisor above a candidate's root can only find a composite, never take a
// prime for one.
std::size_t count_with(remove_divisible_function remove_divisible, std::uint32_t* candidates,
                       std::size_t size) noexcept
{
    std::size_t primes = 0;
    std::size_t undecided_end = size;
    std::size_t group = 0;
    for (;;) {
        const std::uint64_t next_divisor = first_prime_of_group(group);
        while (primes < undecided_end && candidates[primes] < next_divisor * next_divisor) {
            ++primes;
        }
        if (primes == undecided_end) {
            return primes;
        }
        const std::size_t root_group = group_of_largest_prime_not_above(integer_sqrt(candidates[primes]));
        const std::size_t chunk_end =
            std::min(group + std::max<std::size_t>(1, group / chunk_growth), root_group + 1);
        undecided_end = primes + remove_divisible(candidates + primes, undecided_end - primes, group, chunk_end);
        group = chunk_end;
    }
}

remove_divisible_function function_of(batch_kernel kernel) noexcept
{
    if (!kernel_available(kernel)) {
        return remove_divisible_portable;
    }
    switch (kernel) {
#if PRIMEPI_X86_KERNELS
    case batch_kernel::avx512:
        return remove_divisible_avx512;
    case batch_kernel::avx2:
        return remove_divisible_avx2;
#endif
    default:
        return remove_divisible_portable;
    }
}

} // namespace

bool kernel_built(batch_kernel kernel) noexcept
{
    return PRIMEPI_X86_KERNELS || kernel == batch_kernel::portable;
}

bool kernel_available(batch_kernel kernel) noexcept
{
#if PRIMEPI_X86_KERNELS
    switch (kernel) {
    case batch_kernel::avx512:
        return static_cast<bool>(__builtin_cpu_supports("avx512f"));
    case batch_kernel::avx2:
        return static_cast<bool>(__builtin_cpu_supports("avx2"));
    case batch_kernel::portable:
        return true;
    }
    return false;
#else
    return kernel == batch_kernel::portable;
#endif
}

const char* kernel_name(batch_kernel kernel) noexcept
{
    switch (kernel) {
    case batch_kernel::portable:
        return "portable";
    case batch_kernel::avx2:
        return "avx2";
    case batch_kernel::avx512:
        return "avx512";
    }
    return "unknown";
}

batch_kernel fastest_kernel() noexcept
{
    if (kernel_available(batch_kernel::avx512)) {
        return batch_kernel::avx512;
    }
    if (kernel_available(batch_kernel::avx2)) {
        return batch_kernel::avx2;
    }
    return batch_kernel::portable;
}

std::size_t count_wheel_primes_with(batch_kernel kernel, std::uint32_t* candidates, std::size_t size) noexcept
{
    return count_with(function_of(kernel), candidates, size);
}

batch_kernel chosen_kernel() noexcept
{
    static const batch_kernel chosen = fastest_kernel();
    return chosen;
}

std::size_t count_wheel_primes(std::uint32_t* candidates, std::size_t size) noexcept
{
    static const remove_divisible_function chosen = function_of(chosen_kernel());
    return count_with(chosen, candidates, size);
}
