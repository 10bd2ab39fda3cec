// The kernels of the batch counter: each removes from a batch the candidates
// that a prime of some divisor groups divides.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(PRIMEPI_SIMD) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PRIMEPI_X86_KERNELS 1
#else
#define PRIMEPI_X86_KERNELS 0
#endif

// remove_divisible_*(candidates, size, first_group, last_group): keeps, in
// order, at the front of candidates[0, size), those that no prime of the
// groups first_group ... last_group - 1 divides; returns how many it kept.
// size <= batch_capacity; last_group <= prime_group_count.
using remove_divisible_function = std::size_t (*)(std::uint32_t* candidates, std::size_t size,
                                                  std::size_t first_group, std::size_t last_group) noexcept;

std::size_t remove_divisible_portable(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                      std::size_t last_group) noexcept;

#if PRIMEPI_X86_KERNELS
// The portable kernel compiled for AVX2; run only where the processor has it.
std::size_t remove_divisible_avx2(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                  std::size_t last_group) noexcept;

// Written for AVX-512F; run only where the processor has it.
std::size_t remove_divisible_avx512(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                    std::size_t last_group) noexcept;
#endif
