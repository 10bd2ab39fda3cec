// The console dialogue: ask for n, count the primes up to it, say how long it took.
#pragma once

#include <cstdint>
#include <iosfwd>

// A real-time counter of milliseconds; only differences between two readings
// matter, taken in 32-bit arithmetic so that the counter may wrap.
using millisecond_clock = std::uint32_t (*)();

// The counting function being timed (primepi in the program).
using prime_counter = std::uint32_t (*)(std::uint32_t n);

// Whether `in` stopped because a read failed, rather than at the end of the
// input (in the program: ferror(stdin), which std::cin reads through).
using read_failure_test = bool (*)();

// Runs one dialogue: writes the prompt, reads one number from `in`, and either
// rejects it (not a number, or outside 0 ... 4294967295) with one line, or
// counts the primes up to it, reading `clock` right before and right after
// `count`, and reports n, the count and the elapsed milliseconds. A read that
// fails (`read_failed`) is no entry at all: the prompt's line is ended, and
// one line on `err` says why, in the system's words (errno of the failed
// read).
//
// Returns the process exit status: 0 after a report; 1 after a rejection or a
// failed read, whether or not the line that follows could be written; 2 when
// the report could not be written in full to `out`, after one line on `err`
// that says why, in the system's words (errno of the failed write), unless
// the write failed with EPIPE: a reader that has gone needs no telling.
// Nothing else goes to `err`.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, millisecond_clock clock, prime_counter count,
                 read_failure_test read_failed);
