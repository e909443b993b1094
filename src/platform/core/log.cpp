/*
 * Passes every line through one Write, which counts errors, hands the text to the sink or to the
 * platform's log and stderr, and then to the file if one is open. All calls share one LogState,
 * which has no lock.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace platform {
namespace {

struct LogState {
    EngineLog::Sink sink;      // replaces stderr when set
    std::FILE* file = nullptr; // copy of every line, when set
    int errors = 0;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (level == LogLevel::Error) ++s.errors;
    if (s.sink) {
        s.sink(level, text);
    } else {
#ifdef __ANDROID__
        std::string line(text);
        __android_log_write(level == LogLevel::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "BallOrder", line.c_str());
#endif
        std::FILE* out = stderr;
        // A string_view need not end in a zero byte, so its length is passed along through %.*s.
        std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()), text.data());
        std::fflush(s.file);
    }
}

}  // namespace

void EngineLog::Info(std::string_view text) { Write(LogLevel::Info, text); }
void EngineLog::Error(std::string_view text) { Write(LogLevel::Error, text); }

void EngineLog::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    // If opening fails, file is null and logging goes on without the copy.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void EngineLog::SetSink(Sink sink) { State().sink = std::move(sink); }
int EngineLog::ErrorCount() { return State().errors; }

}  // namespace platform
