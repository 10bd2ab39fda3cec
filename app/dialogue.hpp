// The console dialogue: ask for n, count the primes up to it, say how long it took.
#pragma once

#include <cstdint>
#include <iosfwd>

// A real-time counter of milliseconds; only differences between two readings
// matter, taken in 32-bit arithmetic so that the counter may wrap.
using millisecond_clock = std::uint32_t (*)();

// The counting function being timed (primepi in the program).
using prime_counter = std::uint32_t (*)(std::uint32_t n);

// Runs one dialogue: writes the prompt, reads one number from `in`, and either
// rejects it (not a number, or outside 0 ... 4294967295) with one line, or
// counts the primes up to it, reading `clock` right before and right after
// `count`, and reports n, the count and the elapsed milliseconds.
//
// Returns the process exit status: 0 after a report; 1 after a rejection,
// whether or not its line could be written; 2 when the report could not be
// written in full to `out`, after one line on `err` that says why, in the
// system's words (errno of the failed write), unless the write failed with
// EPIPE: a reader that has gone needs no telling. Nothing else goes to `err`.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, millisecond_clock clock, prime_counter count);
