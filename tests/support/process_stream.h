// Runs a program to its end like RunProcess, but hands each stdout line to a callback as it
// arrives, while the program is still running, so a test can look at the live process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/process.h"

namespace testsupport {

struct StreamedProcessResult : ProcessResult {
    bool TimedOut = false;  // killed at the deadline; ExitCode is then 128 + SIGKILL
};

// onLine gets the child's pid and one stdout line without its '\n' (a last unterminated line too).
StreamedProcessResult RunProcessStreaming(const std::string& program, const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& extraEnvironment,
                                          const std::function<void(pid_t pid, const std::string& line)>& onLine,
                                          int timeoutSeconds = 600);

}  // namespace testsupport
