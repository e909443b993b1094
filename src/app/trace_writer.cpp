/*
 * Holds the trace file open from construction to destruction and appends one JSON object per
 * event, throwing when a line cannot be written.
 */
#include "app/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace ballorder {

TraceWriter::TraceWriter(const std::string& path) : path(path) {
    file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write the trace " + path + ": " + std::strerror(errno));
}

TraceWriter::~TraceWriter() {
    if (file) std::fclose(file);
}

void TraceWriter::Write(double gameSeconds, int64_t frame, const std::string& event, const TraceFields& fields) {
    TraceFields line = TraceFields::object();
    // Millisecond precision keeps lines short and identical between runs of the same seed.
    line["t"] = std::round(gameSeconds * 1000.0) / 1000.0;
    line["frame"] = frame;
    line["event"] = event;
    // The ordered JSON type keeps insertion order, so t, frame and event lead each line.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    std::string text = line.dump() + "\n";
    // fwrite may only fill a buffer, so a full disk can first show in the flush.
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
        throw std::runtime_error("cannot write the trace " + path + ": " + std::strerror(errno));
}

}  // namespace ballorder
