/*
 * Spawns a program with stdout and stderr on two pipes and polls both from one thread, until each
 * has reached its end or the deadline passes. Stdout goes two ways: whole into the result, and
 * through a buffer of unfinished text that is cut into lines for the callback; stderr is only
 * collected. The normal end, the deadline and a throwing callback all close the pipes and wait for
 * the child, so that no zombie stays behind.
 */
#include "support/process_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "support/spawn_arguments.h"

namespace testsupport {

StreamedProcessResult RunProcessStreaming(const std::string& program, const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& extraEnvironment,
                                          const std::function<void(pid_t pid, const std::string& line)>& onLine,
                                          int timeoutSeconds) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 have close-on-exec off and survive the exec, while the pipe's own
    // descriptors close themselves in the child.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    SpawnArguments spawnArguments(program, arguments, extraEnvironment);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, spawnArguments.Argv(), spawnArguments.Envp());
    posix_spawn_file_actions_destroy(&actions);
    // Our write ends must go, or read would never report end of file after the child has exited.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }

    StreamedProcessResult result;
    std::string pending;  // stdout after its last '\n'
    auto deliver = [&](bool all) {
        // With "a\nbc" in pending this delivers "a" and keeps "bc" until its newline arrives or
        // the final call sets all.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            onLine(pid, pending.substr(0, end));
            pending.erase(0, end + 1);
        }
        if (all && !pending.empty()) onLine(pid, pending);
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    auto closeAndReap = [&] {
        for (auto& fd : fds) {
            if (fd.fd >= 0) close(fd.fd);
            fd.fd = -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    };
    try {
        while (open > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                result.TimedOut = true;
                break;
            }
            // The 200 ms limit brings the loop back to the deadline check even when the child
            // prints nothing.
            if (poll(fds, 2, 200) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                // A hang-up also leads to a read: output may still be waiting in the pipe, and
                // only a read that returns nothing more closes it. An entry already closed holds
                // -1, which poll skips.
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                } else if (i == 0) {
                    result.Out.append(buffer, static_cast<size_t>(n));
                    pending.append(buffer, static_cast<size_t>(n));
                    deliver(false);
                } else {
                    result.Err.append(buffer, static_cast<size_t>(n));
                }
            }
        }
        // After a timeout the unfinished last line is kept from the callback, though Out still has
        // it.
        if (!result.TimedOut) deliver(true);
    } catch (...) {
        // A callback that throws must not leave the program running.
        kill(pid, SIGKILL);
        closeAndReap();
        throw;
    }
    int status = closeAndReap();
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace testsupport
