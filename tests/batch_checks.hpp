// What the batch counter's tests share: candidates, the primes that a kernel
// finds among them, and a readable account of where two lists of primes part.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "batch_count.hpp"

namespace batch_checks {

// The numbers coprime to 30 in [first, last] and above 30, ascending: a
// walk's candidates.
std::vector<std::uint32_t> wheel_numbers(std::uint64_t first, std::uint64_t last);

// The primes among `candidates` (ascending) as the kernel finds them, handed
// to it in batches of `batch_size`, as a walk would.
std::vector<std::uint32_t> primes_found(const batch_kernel& kernel, const std::vector<std::uint32_t>& candidates,
                                        std::size_t batch_size = batch_capacity);

// Where two ascending lists of primes first part: the number that one has and
// the other lacks, and which; "none" when they are equal.
std::string first_difference(const std::vector<std::uint32_t>& expected, const std::vector<std::uint32_t>& got);

} // namespace batch_checks

// GoogleTest prints a kernel by its name.
void PrintTo(const batch_kernel& kernel, std::ostream* out);
