/*
 * Turns the game's running state into one-off happenings by comparing it with what the previous
 * Look stored. Counters give pushes, pops and shakes, flags give changes such as a win, and ball
 * velocities give landings. Each Look uses up what it reports, so a second one straight after
 * finds nothing new; a user that must miss nothing needs its own GameWatch and regular calls.
 */
#include "presentation/game_watch.h"

#include <algorithm>

namespace ballorder {
namespace {

// Metres per second: faster than this downwards is a fall; slower again is a landing.
constexpr float cDropping = -1.0f;
// Between the two speeds the dropping state is kept, so jitter around one threshold does not
// report several landings.
constexpr float cStopped = -0.25f;

}  // namespace

GameController* GameWatch::Controller(platform::Scene& scene) {
    if (!controller) {
        auto found = scene.FindAll<GameController>();
        controller = found.empty() ? nullptr : found.front();
    }
    return controller.Get();
}

GameHappenings GameWatch::Look(platform::Scene& scene) {
    GameHappenings now;
    const platform::Ref<GameController> before = controller;
    GameController* game = Controller(scene);
    // Before its start sequence the controller has shown no card.
    if (!game || game->CardIndex < 0) return now;
    const bool confettiShown = game->Confetti && game->Confetti->IsActiveInHierarchy();
    const bool fresh = !seenOnce || !(before == controller);
    const TubeActivity& a = game->Activity;
    // A first look has nothing to compare with and just stores a baseline, so earlier counts are
    // not reported as new.
    if (!fresh) {
        now.Pushes = static_cast<int>(a.Pushes - activity.Pushes);
        now.Pops = static_cast<int>(a.Pops - activity.Pops);
        now.Shakes = static_cast<int>(a.Shakes - activity.Shakes);
        // Several judgements between two looks count as one, with the last result.
        if (a.Judgements != activity.Judgements) {
            now.Right = a.LastResult == JudgementResult::Right;
            now.Wrong = a.LastResult == JudgementResult::Wrong;
            if (now.Wrong) {
                for (size_t i = 0; i < a.LastJudgedCard.size(); ++i) {
                    // Slots count from 0, and one the tube never filled is wrong too: card {1, 2,
                    // 3} against tube {1, 3} gives 1 and 2.
                    if (i >= a.LastJudgedTube.size() || a.LastJudgedTube[i] != a.LastJudgedCard[i]) now.WrongSlots.push_back(i);
                }
            }
        }
        now.Cleared = clearing && !game->IsClearingTube();
        now.Won = !won && game->CurrentGameStatus == GameStatus::Win;
        now.Confetti = !confetti && confettiShown;
    }
    seenOnce = true;
    activity = a;
    clearing = game->IsClearingTube();
    won = game->CurrentGameStatus == GameStatus::Win;
    confetti = confettiShown;

    // A ball lands when, released into the tube, its fall stops.
    std::vector<Falling> next;
    for (size_t slot = 0; slot < game->CurrentBallsInTube.size(); ++slot) {
        const platform::Ref<Ball>& ref = game->CurrentBallsInTube[slot];
        Ball* ball = ref.Get();
        if (!ball) continue;
        // Matched by ball, not by slot, so a fall is still followed if the ball's place in the
        // tube changes.
        auto old = std::find_if(tube.begin(), tube.end(), [&](const Falling& f) { return f.Body == ref; });
        Falling f{ref, old != tube.end() && old->Dropping};
        const platform::Rigidbody* body = ball->RigidbodyRef.Get();
        // A kinematic body, or a tube being cleared, leaves the dropping state as it was.
        if (body && !body->IsKinematic() && !game->IsClearingTube()) {
            const float vy = body->Velocity().y;
            if (vy < cDropping) {
                f.Dropping = true;
            } else if (f.Dropping && vy > cStopped) {
                f.Dropping = false;
                // Numbered from 1, unlike WrongSlots. Speeds of -3, -0.6 and -0.1 on successive
                // looks report the landing at the third.
                if (!fresh) now.LandedSlots.push_back(static_cast<int>(slot) + 1);
            }
        }
        next.push_back(f);
    }
    // Rebuilt from the present tube, which forgets balls that have left it.
    tube = std::move(next);
    return now;
}

}  // namespace ballorder
