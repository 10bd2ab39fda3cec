// The console dialogue: ask for n, count the primes up to it, say how long it took.
#pragma once

#include <cstddef>
#include <cstdint>

// A real-time counter of milliseconds; only differences between two readings
// matter, taken in 32-bit arithmetic so that the counter may wrap.
using millisecond_clock = std::uint32_t (*)();

// The counting function being timed (primepi in the program).
using prime_counter = std::uint32_t (*)(std::uint32_t n);

// The dialogue's standard streams, as plain functions over bytes: C's stdin,
// stdout and stderr in the program (main.cpp), fakes in the tests.
struct console_streams {
    // The next byte of the input, left unread; or -1 at the end of the input,
    // or where a read failed.
    int (*peek)();
    // Reads the byte that peek gave.
    void (*take)();
    // Whether the input stopped because a read failed, rather than at its end.
    bool (*read_failed)();
    // Writes size bytes of text to the output and through to the system;
    // false where not all of them were written, errno (and on Windows the
    // system's last error) saying why.
    bool (*write_output)(const char* text, std::size_t size);
    // Writes size bytes of text to the error stream.
    void (*write_error)(const char* text, std::size_t size);
};

// Runs one dialogue: writes the prompt, reads one number from the input, and
// either rejects it (not a number, or outside 0 ... 4294967295) with one line,
// or counts the primes up to it, reading `clock` right before and right after
// `count`, and reports n, the count and the elapsed milliseconds. A read that
// fails is no entry at all: the prompt's line is ended, and one line on the
// error stream says why, in the system's words (errno of the failed read).
//
// Returns the process exit status: 0 after a report; 1 after a rejection or a
// failed read, whether or not the line that follows could be written; 2 when
// the report could not be written in full, after one line on the error
// stream that says why, in the system's words (errno of the failed write),
// unless the write failed with EPIPE: a reader that has gone needs no
// telling. Nothing else goes to the error stream.
int run_dialogue(const console_streams& streams, millisecond_clock clock, prime_counter count);
