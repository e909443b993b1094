// The analytics kit the game reports to: a game-started and a game-finished report, each kept as
// one row of the AnalyticsOutbox before the call returns.
//   "GameStarted"  args [level]
//   "GameFinished" args [completed, score, level, extraProperties or null]
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/analytics_outbox.h"

namespace platform {

using AnalyticsProperties = std::map<std::string, std::string>;

class AnalyticsKit {
public:
    static constexpr std::string_view GameStartedReport = "GameStarted";
    static constexpr std::string_view GameFinishedReport = "GameFinished";

    // The outbox must outlive the kit.
    explicit AnalyticsKit(AnalyticsOutbox& outbox) : outbox(outbox) {}

    // Throw AnalyticsOutboxError when the outbox refuses the row.
    void GameStarted(std::string_view level);
    // A score that is not finite is stored as null (JSON has no NaN or infinity).
    void GameFinished(bool completed, float score, std::string_view level,
                      const std::optional<AnalyticsProperties>& extraProperties);

private:
    AnalyticsOutbox& outbox;
};

}  // namespace platform
