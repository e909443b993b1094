// A program running in the background while a test drives it; killed and reaped when the object
// goes, so a failed assertion leaves no process behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

struct ChildOptions {
    std::vector<std::string> ExtraEnvironment;  // as for RunProcess
    std::string StdoutPath = "/dev/null";
    std::string StderrPath = "/dev/null";
    int PassFd = -1;  // an open descriptor of ours the child inherits under the same number
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid; }
    // False once the program has ended (it is then reaped and ExitCode holds its status).
    bool Running();
    // 128 + signal number when it was killed by a signal; -1 while running.
    int ExitCode() const { return exitCode; }
    // Kills it (SIGKILL) unless it has ended, and reaps it.
    void Kill();
    // Asks it to end (SIGTERM) so it can clean up after itself; kills it after the grace time.
    void Terminate(std::chrono::milliseconds grace);

private:
    pid_t pid = -1;
    int exitCode = -1;
};

}  // namespace testsupport
