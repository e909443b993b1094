// The argument and environment vectors posix_spawn takes, built from strings and owned together.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class SpawnArguments {
public:
    // extraEnvironment: "NAME=value" entries added to (or replacing in) this process's environment;
    // a bare "NAME" removes NAME.
    SpawnArguments(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& extraEnvironment);
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;

    char* const* Argv() { return argv.data(); }
    char* const* Envp() { return envp.data(); }

private:
    std::vector<std::string> args, env;
    std::vector<char*> argv, envp;
};

}  // namespace testsupport
