/*
 * Runs a program by giving RunProcessStreaming a callback that ignores each line; the returned
 * value is sliced to its ProcessResult base, which drops TimedOut.
 */
#include "support/process.h"

#include "support/process_stream.h"

namespace testsupport {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment, int timeoutSeconds) {
    return RunProcessStreaming(program, arguments, extraEnvironment, [](pid_t, const std::string&) {}, timeoutSeconds);
}

}  // namespace testsupport
