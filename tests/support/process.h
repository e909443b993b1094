// Runs a program with arguments (no shell) and collects its exit code, stdout and stderr.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int ExitCode = -1;  // 128 + signal number when killed by a signal
    std::string Out;
    std::string Err;
};

// extraEnvironment: "NAME=value" entries added to (or replacing in) this process's environment;
// a bare "NAME" removes NAME.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment = {}, int timeoutSeconds = 600);

}  // namespace testsupport
