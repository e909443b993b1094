/*
 * Turns the game's state into trace events by comparing it with what was remembered from the frame
 * before. AfterFrame does the comparing and belongs at the end of each frame, while scene loads
 * and analytics reports arrive through callbacks set in the constructor. Both paths meet in Write,
 * which stamps game time and frame number. The remembered state is dropped when a new controller
 * appears, but the snapshot clock runs on across levels.
 */
#include "app/trace_observer.h"

#include <cmath>

namespace ballorder {
namespace {

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

TraceFields Vec(platform::Vec3 v) { return TraceFields::array({Round3(v.x), Round3(v.y), Round3(v.z)}); }

const char* ResultName(JudgementResult result) {
    switch (result) {
        case JudgementResult::Right: return "right";
        case JudgementResult::Wrong: return "wrong";
        case JudgementResult::Skipped: return "skipped";
        case JudgementResult::None: break;
    }
    return "none";
}

// Names without a mapping here go into the trace unchanged.
std::string ReportEventName(const std::string& reportName) {
    if (reportName == "GameStarted") return "game_started";
    if (reportName == "GameFinished") return "game_finished";
    return reportName;
}

}  // namespace

TraceObserver::TraceObserver(platform::Runtime& runtime, platform::AnalyticsOutbox& outbox, const std::string& path)
    : runtime(runtime), outbox(outbox), view(runtime), writer(path) {
    runtime.OnSceneLoaded([this](const std::string& scene) { Write("scene_load", {{"scene", scene}}); });
    outbox.SetObserver([this](const platform::AnalyticsReport& report) {
        TraceFields args = TraceFields::parse(report.ArgsJson, nullptr, false);
        Write("analytics", {{"report", ReportEventName(report.Name)}, {"args", args}});
    });
}

// The outbox's callback holds this object's address, so it is cleared here; the outbox must
// outlive the observer.
TraceObserver::~TraceObserver() { outbox.SetObserver({}); }

void TraceObserver::Write(const std::string& event, const TraceFields& fields) {
    writer.Write(runtime.GetTime().GameTime(), runtime.GetTime().FrameCount(), event, fields);
}

void TraceObserver::AfterFrame() {
    GameController* controller = view.Controller();
    if (controller != seen.Controller.Get()) {
        // A new controller counts from zero again, so the old counters must go. Balls still in the
        // map are forgotten without a ball_destroyed event.
        seen = Seen{};
        seen.Controller = controller;
    }
    if (!controller) {
        SnapshotIfDue();
        return;
    }

    if (!seen.Started && view.Started()) {
        seen.Started = true;
        Write("level_start", {{"level", controller->Level},
                              {"cards", controller->CurrentLevel.size()},
                              {"balls", controller->FieldBalls.size()}});
        for (const auto& ball : controller->FieldBalls) {
            if (ball) seen.Balls[ball->Id] = ball;
        }
    }
    if (!seen.Started) {
        SnapshotIfDue();
        return;
    }

    const TubeActivity& now = controller->Activity;
    auto ballId = [](const platform::Ref<Ball>& ball) { return ball ? ball->Id : -1; };
    // Counters are compared, not events queued: two pushes within one frame give one line, for the
    // last ball.
    if (now.Pushes != seen.Activity.Pushes && now.LastPushed) {
        Write("push", {{"ball", ballId(now.LastPushed)}, {"color", now.LastPushed->BallType}});
    }
    if (now.Shakes != seen.Activity.Shakes) Write("shake");
    if (now.Pops != seen.Activity.Pops) Write("pop", {{"ball", ballId(now.LastPopped)}});
    if (now.Judgements != seen.Activity.Judgements) {
        Write("judgement", {{"result", ResultName(now.LastResult)},
                            {"tube", now.LastJudgedTube},
                            {"card", now.LastJudgedCard}});
    }
    for (const auto& ball : controller->FieldBalls) {
        if (!ball) continue;
        // A ball seen for the first time gets 0 here, the value TimesRecovered starts with, so no
        // false ball_lost is written.
        int32_t& times = seen.Recovered[ball->Id];
        if (ball->TimesRecovered != times) {
            times = ball->TimesRecovered;
            Write("ball_lost", {{"ball", ball->Id}});
        }
    }
    for (auto it = seen.Balls.begin(); it != seen.Balls.end();) {
        // A ball waiting to be destroyed already counts as gone. The id comes from the map key
        // because the handle may read null, and erasing the entry keeps the event to one per ball.
        if (!it->second || it->second->Object().IsPendingDestroy()) {
            Write("ball_destroyed", {{"ball", it->first}});
            it = seen.Balls.erase(it);
        } else {
            ++it;
        }
    }
    // Both indices start at -1, so nothing is written before the first card. An index past the
    // last card is remembered but not written as shown.
    if (controller->CardIndex != seen.CardIndex) {
        seen.CardIndex = controller->CardIndex;
        if (controller->CurrntCard && controller->CardIndex < static_cast<int32_t>(controller->CurrentLevel.size()))
            Write("card_shown", {{"index", controller->CardIndex}, {"colors", controller->CurrntCard->BallTypes}});
    }
    if (!seen.Won && view.Won()) {
        seen.Won = true;
        Write("win", {{"level", controller->Level}});
    }
    bool dialog = view.ShownFinishDialog() != nullptr;
    if (dialog && !seen.FinishDialogShown) {
        TraceFields fields = TraceFields::object();
        if (auto button = view.FinishButtonPixel()) fields["button"] = TraceFields::array({Round3(button->x), Round3(button->y)});
        Write("finish_dialog", fields);
    }
    // Follows the dialog both ways, unlike Won, so a dialog that closes and opens again is written
    // again.
    seen.FinishDialogShown = dialog;
    seen.Activity = now;

    SnapshotIfDue();
}

void TraceObserver::SnapshotIfDue() {
    double now = runtime.GetTime().GameTime();
    // The tolerance lets a time of 0.9999995 count as second 1. After a long frame, say from 0.9
    // to 3.2, one snapshot is written and the next falls due at 4.
    if (now + 1e-6 < nextSnapshot) return;
    WriteSnapshot();
    while (nextSnapshot <= now + 1e-6) nextSnapshot += 1.0;
}

void TraceObserver::WriteSnapshot() {
    TraceFields balls = TraceFields::array();
    for (const BallView& ball : view.Balls()) {
        balls.push_back({{"id", ball.Id},
                         {"color", ball.Color},
                         {"in_tube", ball.InTube},
                         {"pos", Vec(ball.Position)},
                         {"screen", TraceFields::array({Round3(ball.Screen.x), Round3(ball.Screen.y)})}});
    }
    Write("snapshot", {{"balls", balls}});
}

}  // namespace ballorder
