/*
 * Turns each game event into a positional JSON array and appends it to the outbox as text, so the
 * order of the elements is part of the stored format.
 */
#include "platform/services/analytics_kit.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

void AnalyticsKit::GameStarted(std::string_view level) {
    nlohmann::json args = nlohmann::json::array({std::string(level)});
    // The replace handler puts U+FFFD where a string holds invalid UTF-8; with the default one,
    // dump would throw.
    outbox.Append(GameStartedReport, args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsKit::GameFinished(bool completed, float score, std::string_view level,
                                const std::optional<AnalyticsProperties>& extraProperties) {
    nlohmann::json args = nlohmann::json::array();
    args.push_back(completed);
    args.push_back(std::isfinite(score) ? nlohmann::json(score) : nlohmann::json(nullptr));
    args.push_back(std::string(level));
    args.push_back(extraProperties ? nlohmann::json(*extraProperties) : nlohmann::json(nullptr));
    outbox.Append(GameFinishedReport, args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace platform
