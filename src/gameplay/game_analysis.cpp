/*
 * Passes level starts and wins on to the attached analytics kit. Both go through Deliver, which
 * drops a report when there is no kit and turns a standard exception from the kit into a log line.
 * Its two flags live in the single instance, so each kind of failure is logged once until
 * AttachKit clears them.
 */
#include "gameplay/game_analysis.h"

#include <exception>
#include <optional>
#include <string>

#include "kit/log.h"
#include "platform/services/analytics_kit.h"

namespace ballorder {
namespace {

// Analytics must never stop play: a refused report is logged, once a run, and the level goes on.
template <class Send>
void Deliver(platform::AnalyticsKit* kit, bool& reportedMissingKit, bool& reportedRefusal, Send send) {
    if (!kit) {
        if (!reportedMissingKit) Log::e("analytics: no kit attached, reports are dropped");
        reportedMissingKit = true;
        return;
    }
    try {
        send(*kit);
    } catch (const std::exception& failure) {
        if (!reportedRefusal) Log::e(std::string("analytics: report refused: ") + failure.what() + "; later refusals are not logged");
        reportedRefusal = true;
    }
}

}  // namespace

GameAnalysis& GameAnalysis::Instance() {
    static GameAnalysis instance;
    return instance;
}

void GameAnalysis::AttachKit(std::shared_ptr<platform::AnalyticsKit> newKit) {
    kit = std::move(newKit);
    // Cleared on every attach or detach, so the first failure after it is logged again.
    reportedMissingKit = false;
    reportedRefusal = false;
}

void GameAnalysis::OnLevelStart(int levelIndex) {
    // Deliver runs the lambda before it returns, so capturing this local by reference is enough.
    const std::string level = std::to_string(levelIndex);
    Deliver(kit.get(), reportedMissingKit, reportedRefusal, [&](platform::AnalyticsKit& k) { k.GameStarted(level); });
}

void GameAnalysis::OnLevelFinish(int levelIndex) {
    const std::string level = std::to_string(levelIndex);
    Deliver(kit.get(), reportedMissingKit, reportedRefusal,
            [&](platform::AnalyticsKit& k) { k.GameFinished(true, 100.0f, level, std::nullopt); });
}

}  // namespace ballorder
