// Reads a trace written with --trace: one JSON object per line.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// Skips blank lines, but a line that is not valid JSON throws from parse. A file that cannot be
// opened gives an empty list.
inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// Keeps the order of the trace. Each entry must have an "event" key, as the const operator[]
// requires the key to exist.
inline std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& e : trace) {
        if (e["event"] == name) found.push_back(e);
    }
    return found;
}

}  // namespace testsupport
