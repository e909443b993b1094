// The trace of a run (--trace FILE): watches the game from outside after every frame — the
// controller's public state, the finish dialog, the analytics reports — and writes each change
// as one event. Gameplay code knows nothing of it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_view.h"
#include "app/trace_writer.h"
#include "platform/services/analytics_outbox.h"

namespace ballorder {

class TraceObserver {
public:
    // Subscribes to scene loads and to the outbox's reports.
    TraceObserver(platform::Runtime& runtime, platform::AnalyticsOutbox& outbox, const std::string& path);
    ~TraceObserver();
    TraceObserver(const TraceObserver&) = delete;
    TraceObserver& operator=(const TraceObserver&) = delete;

    // Compares the game with the last frame and writes what changed.
    void AfterFrame();

private:
    struct Seen {
        platform::Ref<GameController> Controller;
        bool Started = false;
        int32_t CardIndex = -1;
        bool Won = false;
        TubeActivity Activity;
        std::map<int32_t, platform::Ref<Ball>> Balls;  // live balls by id
        std::map<int32_t, int32_t> Recovered;          // times each ball was put back
        bool FinishDialogShown = false;
    };

    void Write(const std::string& event, const TraceFields& fields = TraceFields::object());
    // Every whole second of game time, whatever the level.
    void SnapshotIfDue();
    void WriteSnapshot();

    platform::Runtime& runtime;
    platform::AnalyticsOutbox& outbox;
    GameView view;
    TraceWriter writer;
    Seen seen;
    double nextSnapshot = 0.0;
};

}  // namespace ballorder
