/*
 * Starts the program with CreateProcessA, handing it inheritable pipe ends as its standard
 * handles, and gives the same send, read_until and finish as the POSIX side. A sink other than a
 * pipe leaves no reader, and a closed descriptor becomes a null standard handle. finish closes our
 * input handle, drains output then error, waits for the process and takes its exit code, closing
 * every handle that it reads.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "console_test_launch.hpp"

namespace {

// ReadFile fails once every handle to the pipe's write end is closed, which ends the loop when the
// program exits.
std::string read_all(HANDLE pipe)
{
    std::string text;
    char buffer[4096];
    for (DWORD got = 0; ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) != FALSE && got > 0;) {
        text.append(buffer, got);
    }
    CloseHandle(pipe);
    return text;
}

// A pipe whose write end the program inherits and whose read end it does not,
// or the other way round.
bool make_pipe(HANDLE& read_end, HANDLE& write_end, bool program_reads)
{
    // Both ends start inheritable; clearing the flag on our own end means the program holds only
    // its end, so its input can end when we close ours.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreatePipe(&read_end, &write_end, &inherited, 0) != FALSE &&
           SetHandleInformation(program_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

} // namespace

bool sink_available(output_sink sink)
{
    return sink != output_sink::full_device;
}

bool source_available(input_source source)
{
    return source != input_source::directory;
}

child_process start_primepi(output_sink sink, input_source source)
{
    HANDLE in_read = nullptr;
    HANDLE in_write = nullptr;
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    HANDLE err_read = nullptr;
    HANDLE err_write = nullptr;
    if (!make_pipe(in_read, in_write, true) || !make_pipe(out_read, out_write, false) ||
        !make_pipe(err_read, err_write, false)) {
        ADD_FAILURE() << "CreatePipe failed: " << GetLastError();
        return {nullptr, nullptr, nullptr, nullptr};
    }
    // For closed_descriptor the read end goes too, and out_read left null tells finish that there
    // is no output to read.
    if (sink != output_sink::pipe) {
        CloseHandle(out_read); // no reader left: every write to the pipe fails
        out_read = nullptr;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // With STARTF_USESTDHANDLES, a null handle here starts the program without that stream.
    startup.hStdInput = source == input_source::closed_descriptor ? nullptr : in_read;
    startup.hStdOutput = sink == output_sink::closed_descriptor ? nullptr : out_write;
    startup.hStdError = err_write;
    // Quoted, so that a path with spaces stays one argument.
    std::string command_line = std::string("\"") + PRIMEPI_PROGRAM + "\"";
    PROCESS_INFORMATION started{};
    if (CreateProcessA(nullptr, &command_line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started) ==
        FALSE) {
        ADD_FAILURE() << "CreateProcess failed for " << command_line << ": " << GetLastError();
        // A null process handle tells finish to skip the wait.
        started.hProcess = nullptr;
    } else {
        CloseHandle(started.hThread);
    }
    // Our copies of the program's ends must close, or the reads in finish would never see the
    // pipes end.
    CloseHandle(in_read);
    CloseHandle(out_write);
    CloseHandle(err_write);
    return {started.hProcess, in_write, out_read, err_read};
}

void send(const child_process& child, const std::string& input)
{
    DWORD written = 0;
    // Empty input skips WriteFile altogether; a short write counts as a failure.
    if (!input.empty() &&
        (WriteFile(child.in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr) == FALSE ||
         written != input.size())) {
        ADD_FAILURE() << "could not write the input";
    }
}

std::string read_until(const child_process& child, const std::string& text)
{
    std::string out;
    char buffer[256];
    for (DWORD got = 0; out.find(text) == std::string::npos &&
                        ReadFile(child.out, buffer, sizeof buffer, &got, nullptr) != FALSE && got > 0;) {
        out.append(buffer, got);
    }
    return out;
}

process_result finish(const child_process& child, std::string out_so_far)
{
    CloseHandle(child.in);
    process_result result{};
    result.out = std::move(out_so_far);
    if (child.out != nullptr) {
        result.out += read_all(child.out);
    }
    result.err = read_all(child.err);
    DWORD code = 0;
    if (child.process != nullptr) {
        WaitForSingleObject(child.process, INFINITE);
        GetExitCodeProcess(child.process, &code);
        CloseHandle(child.process);
    }
    result.exited = true; // Windows has no signals: every end has an exit code
    result.exit_status = static_cast<int>(code);
    return result;
}
