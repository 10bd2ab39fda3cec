// Running the built program with its standard streams on pipes, the same way
// on POSIX systems and on Windows, for the end-to-end tests.
#pragma once

#include <string>

// Where the program's standard output goes.
enum class output_sink {
    pipe,              // a pipe that the test reads
    full_device,       // /dev/full, where every write fails with ENOSPC
    closed_pipe,       // a pipe whose reader has gone
    closed_descriptor, // nowhere: the program starts without standard output
};

// Where the program's standard input comes from.
enum class input_source {
    pipe,              // a pipe that the test writes
    directory,         // a folder, which cannot be read as a file
    closed_descriptor, // nothing: the program starts without standard input
};

// Whether the program under test can be given the sink: Windows has no full
// device.
bool sink_available(output_sink sink);

// Whether the program under test can be given the source: Windows cannot open
// a folder as a program's input.
bool source_available(input_source source);

// A started program: the handles of its process and of our ends of its
// standard streams.
struct child_process {
#ifdef _WIN32
    void* process;
    void* in;
    void* out; // null where there is none
    void* err;
#else
    int pid;
    int in;
    int out; // -1 where there is none
    int err;
#endif
};

// How a program ended: by exiting with `exit_status`, or otherwise (killed by
// signal `signal`, on POSIX systems).
struct process_result {
    std::string out;
    std::string err;
    bool exited;
    int exit_status;
    int signal;
};

// Starts the program with its standard output going to `sink` and its
// standard input coming from `source`, with the default action for the
// signals that it is tested with, whatever ours are.
child_process start_primepi(output_sink sink, input_source source = input_source::pipe);

// Writes `input` to the program's standard input, where it is our pipe.
void send(const child_process& child, const std::string& input);

// Reads the program's standard output until it holds `text`, or ends.
std::string read_until(const child_process& child, const std::string& text);

// Closes the program's standard input, reads what is left of its output and
// waits for it to end.
process_result finish(const child_process& child, std::string out_so_far = "");
