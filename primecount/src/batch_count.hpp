// Counting the primes among many walk candidates at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "batch.hpp"
#include "kernels/kernel_table.hpp"

// The kernel that this processor runs fastest: the first row of
// batch_kernels that it has.
const batch_kernel& fastest_kernel() noexcept;

// The kernel that count_wheel_primes runs: fastest_kernel(), asked once, on
// the first call of either, not before main.
const batch_kernel& chosen_kernel() noexcept;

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

// count_wheel_primes by the given kernel; one that this processor lacks runs
// the portable kernel instead.
std::size_t count_wheel_primes_with(const batch_kernel& kernel, std::uint32_t* candidates, std::size_t size) noexcept;
