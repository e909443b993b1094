// The engine's log: information and error lines, text unchanged, to stderr and, where set, a file.
// Tests can capture lines through a sink. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Error };

class EngineLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Also writes every line to this file (appending); an empty path stops it.
    static void SetFile(const std::string& path);
    // Replaces stderr with sink (tests); an empty sink restores stderr.
    static void SetSink(Sink sink);
    static int ErrorCount();
};

}  // namespace platform
