// The game's trace (--trace) read while the game still writes it, and where in its window to
// click a ball the trace reports.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace testsupport {

// The complete lines of a trace that is still being written.
inline std::vector<nlohmann::json> ReadLiveTrace(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::vector<nlohmann::json> events;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end > start) events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    }
    return events;
}

// The first event of the live trace that `match` accepts, waiting up to `seconds` for it.
inline std::optional<nlohmann::json> WaitForEvent(const std::filesystem::path& trace, ChildProcess& game, double seconds,
                                                  const std::function<bool(const nlohmann::json&)>& match) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        for (const nlohmann::json& e : ReadLiveTrace(trace)) {
            if (match(e)) return e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline && game.Running());
    return std::nullopt;
}

// Where the game's view lies in its window, in window pixels: the trace's screen positions are
// the view's, origin bottom-left.
struct ViewPlace {
    int Left = 0, Top = 0, Height = 960;
};

struct Target {
    int Ball = -1;
    int X = 0, Y = 0;  // X's window coordinates: origin top-left
};

inline Target ClickPointOf(const nlohmann::json& ball, ViewPlace view = {}) {
    const double x = ball["screen"][0].get<double>();
    const double y = ball["screen"][1].get<double>();
    return {ball["id"].get<int>(), view.Left + static_cast<int>(std::floor(x)), view.Top + static_cast<int>(std::floor(view.Height - y))};
}

// The free ball farthest on screen from every other ball, so that a click on it meets it alone.
inline std::optional<Target> LoneFreeBall(const nlohmann::json& snapshot, ViewPlace view = {}) {
    std::optional<Target> best;
    double bestGap = -1.0;
    for (const nlohmann::json& ball : snapshot["balls"]) {
        if (ball["in_tube"].get<bool>()) continue;
        double gap = std::numeric_limits<double>::max();
        for (const nlohmann::json& other : snapshot["balls"]) {
            if (other["id"] == ball["id"]) continue;
            gap = std::min(gap, std::hypot(other["screen"][0].get<double>() - ball["screen"][0].get<double>(),
                                           other["screen"][1].get<double>() - ball["screen"][1].get<double>()));
        }
        if (gap > bestGap) {
            bestGap = gap;
            best = ClickPointOf(ball, view);
        }
    }
    return best;
}

}  // namespace testsupport
