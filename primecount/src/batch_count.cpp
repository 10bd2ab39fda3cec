#include "batch_count.hpp"

#include <algorithm>

#include "kernels/kernels.hpp"
#include "trial_division.hpp"
#include "wheel_divisors.hpp"

namespace {

// The chunks of divisors grow with the divisors: a small divisor strikes out
// many candidates, so dropping them soon saves work, while a large one strikes
// out few. A chunk that starts at turn t runs for max(1, t / chunk_growth)
// turns, so the chunks grow by a factor of about 1 + 1 / chunk_growth.
constexpr std::size_t chunk_growth = 4;

// The batch is kept in three parts: candidates[0, primes), found prime;
// candidates[primes, undecided_end), not yet decided, still ascending; and
// what the kernels left behind them. Before each chunk of turns, the
// undecided candidates below the square of the next divisor are prime, since
// every divisor up to their roots has been tried; they are a prefix, since
// the candidates ascend. The chunk then ends no later than the turn that
// holds the root of the smallest undecided candidate, so every divisor that a
// chunk tries lies below every candidate it is tried on (a root plus less
// than one turn is below the number, from 49 on): a divisor above a
// candidate's root can only find a composite, never take a prime for one.
std::size_t count_with(remove_divisible_function remove_divisible, std::uint32_t* candidates,
                       std::size_t size) noexcept
{
    std::size_t primes = 0;
    std::size_t undecided_end = size;
    std::size_t turn = 0;
    for (;;) {
        const std::uint64_t next_divisor = first_divisor_of_turn(turn);
        while (primes < undecided_end && candidates[primes] < next_divisor * next_divisor) {
            ++primes;
        }
        if (primes == undecided_end) {
            return primes;
        }
        const std::size_t root_turn = (integer_sqrt(candidates[primes]) - 7) / 30;
        const std::size_t chunk_end = std::min(turn + std::max<std::size_t>(1, turn / chunk_growth), root_turn + 1);
        undecided_end = primes + remove_divisible(candidates + primes, undecided_end - primes, turn, chunk_end);
        turn = chunk_end;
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

std::size_t count_wheel_primes(std::uint32_t* candidates, std::size_t size) noexcept
{
    // Chosen on the first call, not before main.
    static const remove_divisible_function fastest = function_of(fastest_kernel());
    return count_with(fastest, candidates, size);
}
