// Shared by the services tests: a temporary folder, an engine-log capture, and a forked child that
// reports one line back through a pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace services_test {

using testsupport::TempFolder;

struct LogLine {
    platform::LogLevel Level;
    std::string Text;
};

class LogCapture {
public:
    LogCapture() {
        platform::EngineLog::SetSink([this](platform::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { platform::EngineLog::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogLine& line : lines) {
            if (line.Level == platform::LogLevel::Error) errors.push_back(line.Text);
        }
        return errors;
    }

private:
    std::vector<LogLine> lines;
};

struct ChildResult {
    bool ExitedCleanly = false;
    std::string Report;
};

// Runs body in a forked child and returns what it reported. The child leaves with _exit, so no
// test-framework or sanitizer teardown runs twice.
inline ChildResult RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& error) {
            report = std::string("uncaught: ") + error.what();
        }
        std::size_t written = 0;
        while (written < report.size()) {
            ssize_t n = ::write(fds[1], report.data() + written, report.size() - written);
            if (n <= 0) break;
            written += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.Report.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.ExitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace services_test
