// Writes trace events as JSON lines: {"t": game seconds, "frame": n, "event": name, ...fields}.
// Each line is flushed as it is written, so a run that is killed leaves a readable trace.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace ballorder {

using TraceFields = nlohmann::ordered_json;

class TraceWriter {
public:
    // Throws std::runtime_error naming the path when the file cannot be created.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Write(double gameSeconds, int64_t frame, const std::string& event, const TraceFields& fields = TraceFields::object());

private:
    std::FILE* file = nullptr;
    std::string path;
};

}  // namespace ballorder
