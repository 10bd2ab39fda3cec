// The size of a batch, shared by the walks that fill batches, the counter that
// counts the primes in them and the kernels that test them.
#pragma once

#include <cstddef>

// The most candidates that one batch holds: 16 KiB, which stays in the level 1
// data cache with the divisor groups that test it.
inline constexpr std::size_t batch_capacity = 4096;
