// What CI checks of this kernel in each target's library, read by the runner
// (tools/runner/checks.cmake): "vectorised: TARGET REGEX", an instruction
// that the compiler must make of it, as objdump -d prints it (nothing else
// would notice the loss: the answers stay the same); "flag: FLAG", the flag
// of /proc/cpuinfo that says that a processor has its instructions.
// flag: avx512f

#include "kernel_table.hpp"

#ifdef PRIMEPI_X86_KERNELS
#include <immintrin.h>

#include <algorithm>

#include "../prime_divisors.hpp"

namespace {

// Candidates are tested this many vectors of 16 at a time, whose chains of
// masked comparisons are independent: enough multiplications in flight to
// keep the multiplier busy across its latency. Four ran fastest here.
constexpr std::size_t candidate_vectors = 4;

// Clears in undivided[v] the lanes of c[v] that a prime of the groups
// divides: one multiplication and one comparison, masked by the lanes still
// undivided, per divisor and vector, the divisor's inverse and bound
// broadcast from the table.
__attribute__((target("avx512f"), always_inline)) inline void test_groups(const __m512i (&c)[candidate_vectors],
                                                                          __mmask16 (&undivided)[candidate_vectors],
                                                                          std::size_t first_group,
                                                                          std::size_t last_group) noexcept
{
    for (std::size_t g = first_group; g < last_group; ++g) {
        const prime_group& group = prime_groups[g];
        for (std::size_t j = 0; j < 8; ++j) {
            const __m512i inverse = _mm512_set1_epi32(static_cast<int>(group.inverse[j]));
            const __m512i bound = _mm512_set1_epi32(static_cast<int>(group.bound[j]));
            for (std::size_t v = 0; v < candidate_vectors; ++v) {
                undivided[v] = _mm512_mask_cmpgt_epu32_mask(undivided[v], _mm512_mullo_epi32(c[v], inverse), bound);
            }
        }
    }
}

// Writes the lanes of c that `keep` selects to out[0, their count), in order,
// and returns their count. The write goes no further, so it never reaches
// candidates that are still to be read. (Compressing into a register and
// storing that is far faster on some processors than a compressing store.)
__attribute__((target("avx512f"), always_inline)) inline std::size_t store_kept(std::uint32_t* out, __m512i c,
                                                                                __mmask16 keep) noexcept
{
    const auto count = static_cast<unsigned>(__builtin_popcount(keep));
    _mm512_mask_storeu_epi32(out, static_cast<__mmask16>((1U << count) - 1), _mm512_maskz_compress_epi32(keep, c));
    return count;
}

} // namespace

__attribute__((target("avx512f"))) std::size_t remove_divisible_avx512(std::uint32_t* candidates, std::size_t size,
                                                                       std::size_t first_group,
                                                                       std::size_t last_group) noexcept
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; i += 16 * candidate_vectors) {
        __m512i c[candidate_vectors];
        __mmask16 undivided[candidate_vectors];
        for (std::size_t v = 0; v < candidate_vectors; ++v) {
            // The last vectors mask off the lanes past the end: they are
            // neither read nor kept.
            const std::size_t first = std::min(i + 16 * v, size);
            const std::size_t lanes = size - first;
            undivided[v] = static_cast<__mmask16>(lanes >= 16 ? 0xFFFF : (1U << lanes) - 1);
            c[v] = _mm512_maskz_loadu_epi32(undivided[v], candidates + first);
        }
        test_groups(c, undivided, first_group, last_group);
        for (std::size_t v = 0; v < candidate_vectors; ++v) {
            kept += store_kept(candidates + kept, c[v], undivided[v]);
        }
    }
    return kept;
}
#endif
