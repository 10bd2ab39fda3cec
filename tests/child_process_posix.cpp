/*
 * Starts the program under test with fork and exec, wiring its standard streams to pipes or to the
 * chosen device, and lets a test write its input, read its output and collect how it ended. A test
 * calls start_primepi first, may then send and read_until, and ends with finish. finish closes our
 * end of the input, drains the output and then the error pipe, and reaps the child with waitpid,
 * so each child_process is finished once.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "console_test_launch.hpp"

namespace {

// Reads until end of file or a failed read, then closes the descriptor, so the caller must not use
// it again.
std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

} // namespace

bool sink_available(output_sink sink)
{
    static_cast<void>(sink);
    return true;
}

bool source_available(input_source source)
{
    static_cast<void>(source);
    return true;
}

child_process start_primepi(output_sink sink, input_source source)
{
    std::signal(SIGPIPE, SIG_IGN); // our own writes to a program that has exited
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {-1, -1, -1, -1};
    }
    if (sink == output_sink::closed_pipe) {
        close(out[0]); // no reader left: every write to the pipe fails
        out[0] = -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, both signals go back to their default action before exec, since an ignored
        // signal stays ignored across exec; otherwise the program would inherit the runner's
        // SIGPIPE setting.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        if (source == input_source::closed_descriptor) {
            close(STDIN_FILENO);
        } else {
            // A directory source makes standard input a read-only descriptor on the root folder,
            // whose reads fail with EISDIR.
            dup2(source == input_source::directory ? open("/", O_RDONLY | O_DIRECTORY) : in[0], STDIN_FILENO);
        }
        if (sink == output_sink::closed_descriptor) {
            close(STDOUT_FILENO);
        } else {
            dup2(sink == output_sink::full_device ? open("/dev/full", O_WRONLY) : out[1], STDOUT_FILENO);
        }
        dup2(err[1], STDERR_FILENO);
        // Only descriptors 0 to 2 may stay open in the program: a leftover copy of in[1] would
        // keep its own input from ever reaching end of file.
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        const char* const command_line[] = {PRIMEPI_COMMAND_LINE, nullptr};
        execvp(command_line[0], const_cast<char* const*>(command_line));
        // exec failed: status 127, and _exit skips the atexit handlers and stream buffers copied
        // by the fork.
        _exit(127);
    }
    // With the child's ends closed here, out and err reach end of file once the program exits, and
    // its input ends once finish closes in[1].
    close(in[0]);
    close(out[1]);
    close(err[1]);
    return {pid, in[1], out[0], err[0]};
}

void send(const child_process& child, const std::string& input)
{
    if (write(child.in, input.data(), input.size()) != static_cast<ssize_t>(input.size()) && !input.empty()) {
        ADD_FAILURE() << "could not write the input";
    }
}

std::string read_until(const child_process& child, const std::string& text)
{
    std::string out;
    char buffer[256];
    // Stops once the text collected holds `text` or the output ends; it may hold up to a buffer
    // past `text`, which the caller hands to finish as out_so_far.
    for (ssize_t got; out.find(text) == std::string::npos && (got = read(child.out, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return out;
}

process_result finish(const child_process& child, std::string out_so_far)
{
    close(child.in);
    process_result result{};
    result.out = std::move(out_so_far);
    if (child.out >= 0) {
        result.out += read_all(child.out);
    }
    result.err = read_all(child.err);
    int status = 0;
    waitpid(child.pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.exit_status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}
