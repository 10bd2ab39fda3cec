// The tests' own oracle: prime counts by a plain segmented sieve of
// Eratosthenes over the odd numbers, sharing nothing with the code under test.
//
// Counts far from zero start from pi at every multiple of 2^16, which takes a
// sieve of the whole 32-bit range, a few seconds. That is done once per
// build: make_prime_oracle writes those counts to a file in the build folder,
// and every test that needs them reads it. A test process without that file
// sieves the range itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sieve {

// pi(n) for every n from first to last (first <= last < 2^32), in order.
std::vector<std::uint32_t> prime_counts(std::uint64_t first, std::uint64_t last);

// pi(n), for n < 2^32.
std::uint32_t prime_count(std::uint64_t n);

// Whether n is prime, for each n from first to last (first <= last < 2^32).
std::vector<bool> primality(std::uint64_t first, std::uint64_t last);

// The primes from first to last (first <= last < 2^32), in order.
std::vector<std::uint32_t> primes_between(std::uint64_t first, std::uint64_t last);

// Sieves the whole 32-bit range and writes the counts that the functions above
// start from to `path`, replacing it only once it is written in full. Returns
// an error message, or "" on success.
std::string write_oracle_file(const std::string& path);

} // namespace sieve
