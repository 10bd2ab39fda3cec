// The size of a batch, shared by the walks that fill batches, the counter that
// counts the primes in them and the kernels that test them.
#pragma once

#include <cstddef>

// The most candidates that one batch holds (16 KiB of them). The walks and
// the portable kernel keep a batch-sized array each on the stack.
inline constexpr std::size_t batch_capacity = 4096;
