// The portable kernel: plain C++ that the compiler vectorises for whatever
// instruction set the function that inlines it is compiled for. portable.cpp
// compiles it for the processor's baseline, sse41.cpp and avx2.cpp for theirs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../batch.hpp"
#include "../prime_divisors.hpp"

// The divisibility test compares unsigned, and SSE2 and AVX2 compare only
// signed. Flipping the top bit of both sides turns the one comparison into
// the other (x ^ 2^31, read as signed, is x - 2^31: the order is kept). And
// flipping the top bit of c flips that of c * inverse: c ^ 2^31 = c + 2^31
// (mod 2^32), and 2^31 * inverse = 2^31 (mod 2^32), the inverse being odd.
// So the kernel flips a candidate once for all the products of a pass.
inline constexpr std::uint32_t top_bit = 0x80000000U;

// How many primes of a group the innermost loop tries on a candidate in one
// pass over the batch; their tests stay in registers. The native builds do
// best with all eight (AVX2 ran 7% slower with four). WebAssembly engines ran
// 8 to 15% faster with four, in Node.js, Chromium and Firefox alike: eight
// inverses and eight bounds fill the sixteen vector registers that they have
// on x86-64.
#ifdef __wasm_simd128__
inline constexpr std::size_t primes_per_pass = 4;
#else
inline constexpr std::size_t primes_per_pass = 8;
#endif

// Plain C++ for the compiler to vectorise: the inner loop runs over the
// candidates, each tested against primes_per_pass primes of one group, whose
// tests stay in registers. Inlined into one function for each instruction set
// that it is compiled for.
[[gnu::always_inline]] inline std::size_t remove_divisible_plain(std::uint32_t* candidates, std::size_t size,
                                                                 std::size_t first_group,
                                                                 std::size_t last_group) noexcept
{
    // All ones while no divisor has divided the candidate, then zero.
    std::uint32_t undivided[batch_capacity];
    for (std::size_t i = 0; i < size; ++i) {
        undivided[i] = ~std::uint32_t{0};
    }
    for (std::size_t g = first_group; g < last_group; ++g) {
        const prime_group& group = prime_groups[g];
        std::uint32_t inverse[8];
        std::int32_t flipped_bound[8];
        for (std::size_t j = 0; j < 8; ++j) {
            inverse[j] = group.inverse[j];
            flipped_bound[j] = static_cast<std::int32_t>(group.bound[j] ^ top_bit);
        }
        for (std::size_t first = 0; first < 8; first += primes_per_pass) {
            for (std::size_t i = 0; i < size; ++i) {
                const std::uint32_t flipped = candidates[i] ^ top_bit;
                std::uint32_t keep = undivided[i];
                for (std::size_t j = first; j < first + primes_per_pass; ++j) {
                    keep &= static_cast<std::int32_t>(flipped * inverse[j]) > flipped_bound[j] ? ~std::uint32_t{0} : 0;
                }
                undivided[i] = keep;
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        candidates[kept] = candidates[i];
        kept += undivided[i] & 1;
    }
    return kept;
}
