/*
 * Starts a program with posix_spawn and tracks it by pid until it has been reaped. A pid of -1
 * means there is nothing left to wait for: Running sets it when waitpid hands over the status, and
 * Kill sets it after its blocking wait. From then on Running, Kill and Terminate return at once,
 * so a number the system may have given to another process is not signalled.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <stdexcept>

#include "support/spawn_arguments.h"

namespace testsupport {
namespace {

// Folds a wait status into one number as shells do: an exit code of 3 stays 3, death by SIGKILL
// (9) becomes 137.
int StatusToExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildOptions& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, options.StdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, options.StderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int passed = -1;
    if (options.PassFd >= 0) {
        // dup2 onto itself would keep close-on-exec set; a copy with the flag clear is inherited as is.
        passed = fcntl(options.PassFd, F_GETFD);
        if (passed >= 0 && (passed & FD_CLOEXEC)) fcntl(options.PassFd, F_SETFD, passed & ~FD_CLOEXEC);
    }
    SpawnArguments spawnArguments(program, arguments, options.ExtraEnvironment);
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, spawnArguments.Argv(), spawnArguments.Envp());
    // Puts close-on-exec back so that programs started later do not inherit the descriptor too;
    // passed is still -1 when none was asked for.
    if (passed >= 0) fcntl(options.PassFd, F_SETFD, passed);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from that and not from
    // errno.
    if (spawned != 0) {
        pid = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Running() {
    if (pid < 0) return false;
    int status = 0;
    // With WNOHANG waitpid returns 0 at once while the child is alive.
    if (waitpid(pid, &status, WNOHANG) != pid) return true;
    exitCode = StatusToExitCode(status);
    pid = -1;
    return false;
}

void ChildProcess::Kill() {
    if (pid < 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) exitCode = StatusToExitCode(status);
    pid = -1;
}

void ChildProcess::Terminate(std::chrono::milliseconds grace) {
    if (pid < 0) return;
    kill(pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + grace;
    // Running reaps the child as soon as it ends, and the Kill below then finds pid at -1 and does
    // nothing; a child that outlasts the grace time gets SIGKILL there.
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
}

}  // namespace testsupport
