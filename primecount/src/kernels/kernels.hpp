// The kernels of the batch counter: each removes from a batch the candidates
// that a divisor of some wheel turns divides.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(PRIMEPI_SIMD) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PRIMEPI_X86_KERNELS 1
#else
#define PRIMEPI_X86_KERNELS 0
#endif

// remove_divisible_*(candidates, size, first_turn, last_turn): keeps, in
// order, at the front of candidates[0, size), those that no divisor of the
// turns first_turn ... last_turn - 1 divides; returns how many it kept.
// size <= batch_capacity; last_turn <= wheel_turn_count.
using remove_divisible_function = std::size_t (*)(std::uint32_t* candidates, std::size_t size,
                                                  std::size_t first_turn, std::size_t last_turn) noexcept;

std::size_t remove_divisible_portable(std::uint32_t* candidates, std::size_t size, std::size_t first_turn,
                                      std::size_t last_turn) noexcept;

#if PRIMEPI_X86_KERNELS
// The portable kernel compiled for AVX2; run only where the processor has it.
std::size_t remove_divisible_avx2(std::uint32_t* candidates, std::size_t size, std::size_t first_turn,
                                  std::size_t last_turn) noexcept;

// Written for AVX-512F; run only where the processor has it.
std::size_t remove_divisible_avx512(std::uint32_t* candidates, std::size_t size, std::size_t first_turn,
                                    std::size_t last_turn) noexcept;
#endif
