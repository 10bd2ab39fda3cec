// Counting the primes among many walk candidates at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "batch.hpp"

// The ways of testing a batch, all with the same answers: the portable kernel
// is plain C++ that the compiler vectorises for the instruction set it is
// compiled for, the processor's baseline; avx2 is the same code compiled for
// AVX2; avx512 is written with AVX-512 instructions.
enum class batch_kernel { portable, avx2, avx512 };
inline constexpr std::array<batch_kernel, 3> batch_kernels{batch_kernel::portable, batch_kernel::avx2,
                                                            batch_kernel::avx512};

// The kernel's name, as the tests and the benchmark print it: portable, avx2
// or avx512.
const char* kernel_name(batch_kernel kernel) noexcept;

// Whether this build has the kernel: an x86-64 build with the vector kernels
// (PRIMEPI_SIMD) has all three, any other the portable one alone.
bool kernel_built(batch_kernel kernel) noexcept;

// Whether this build has the kernel and this processor can run it.
bool kernel_available(batch_kernel kernel) noexcept;

// The fastest kernel that this build has and this processor can run.
batch_kernel fastest_kernel() noexcept;

// The kernel that count_wheel_primes runs: fastest_kernel(), asked once, on
// the first call of either, not before main.
batch_kernel chosen_kernel() noexcept;

// count_wheel_primes(candidates, size): how many of candidates[0, size) are
// prime. Leaves those primes, in order, in candidates[0, result).
//
// Domain: size <= batch_capacity; the candidates ascending, each coprime to 30
//         and above 30, which is what a walk produces.
// Cost:   tries every candidate against the primes from 7 up to its root
//         (is_wheel_prime tries every number coprime to 30, 2.6 times as
//         many), a vector of candidates against one divisor at a time, with
//         one multiplication each; drops the candidates found composite now
//         and then, at the ends of chunks of divisors, and counts as prime
//         those below the square of the next divisor. Runs chosen_kernel().
//         Allocates nothing.
std::size_t count_wheel_primes(std::uint32_t* candidates, std::size_t size) noexcept;

// count_wheel_primes by the given kernel; an unavailable one runs the
// portable kernel.
std::size_t count_wheel_primes_with(batch_kernel kernel, std::uint32_t* candidates, std::size_t size) noexcept;
