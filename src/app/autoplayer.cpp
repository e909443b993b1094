/*
 * Plays the game by queuing touch events and watching what comes of them. BeforeFrame ends a held
 * touch, counts down a pause or, once the hand is free, lets Decide choose the next tap.
 * AfterFrame reads the outcome through the GameView, counts won levels and ends the run, with a
 * failure text if a level took too long. The two belong on either side of each Runtime::Frame,
 * because holds and pauses are counted in calls.
 */
#include "app/autoplayer.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/tap_layers.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_raycast.h"

namespace ballorder {
namespace {

// A person's pause between taps, in frames; and how long a press on a button is held.
constexpr int cFramesBetweenTaps = 6;
constexpr int cButtonHoldFrames = 30;
// A pop is tried when no ball of the needed colour could be reached for this long.
constexpr double cStuckBeforePop = 3.0;

}  // namespace

Autoplayer::Autoplayer(platform::Runtime& runtime, std::optional<int32_t> levelsToWin, std::ostream& progress)
    : runtime(runtime), view(runtime), levelsToWin(levelsToWin), progress(progress) {}

// Queues the press alone and keeps its pixel, so that the release in BeforeFrame lands on the same
// spot.
void Autoplayer::Tap(platform::Vec2 at, int holdFrames) {
    pixel = at;
    holdFramesLeft = holdFrames;
    hand = Hand::Holding;
    runtime.GetInput().PushTouchDown(0, pixel, 1.0f);
}

// A tap with a hold of 1 runs like this: down on call 1, up on call 2, the pause of six used up by
// calls 3 to 8, and a new decision on call 9.
void Autoplayer::BeforeFrame() {
    if (finished) return;
    if (hand == Hand::Holding) {
        if (--holdFramesLeft <= 0) {
            runtime.GetInput().PushTouchUp(0, pixel);
            hand = Hand::Released;
            waitFrames = cFramesBetweenTaps;
        }
        return;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    hand = Hand::Free;
    Decide();
}

// The UI comes first, as a widget over the pixel rules it out. Balls and tube are then cast
// separately: for a ball, a tube hit anywhere on the ray refuses the pixel, and the first ball hit
// must be the wanted one.
bool Autoplayer::TapReaches(platform::Vec2 at, const Ball* ball, bool wantTube) const {
    platform::Camera* camera = view.MainCamera();
    if (!camera) return false;
    platform::Scene& scene = runtime.GetScene();
    if (platform::RaycastUi(scene, runtime.GetScreen(), at)) return false;
    // The ray the game casts for a tap on this pixel.
    const platform::Ray tap = camera->ScreenPointToRay(at);
    auto ballHit = platform::Physics::Raycast(runtime, tap.Origin, tap.Direction, BallLayer);
    auto tubeHit = platform::Physics::Raycast(runtime, tap.Origin, tap.Direction, TubeLayer);
    if (wantTube) {
        // A free ball on the way would be pushed instead.
        if (!tubeHit) return false;
        if (!ballHit) return true;
        // Balls already in the tube do not spoil a tube tap, so a first hit on one of them still
        // counts.
        const Ball* hitBall = ballHit->Object ? ballHit->Object->GetComponent<Ball>() : nullptr;
        return hitBall && view.InTube(*hitBall);
    }
    if (tubeHit || !ballHit || !ballHit->Object) return false;
    return ballHit->Object->GetComponent<Ball>() == ball;
}

std::optional<platform::Vec2> Autoplayer::ReachablePixel(const Ball& ball) const {
    auto centre = view.ToScreen(ball.GetTransform().GetPosition());
    if (!centre || centre->z <= 0.0f) return std::nullopt;
    // The size of 0.35 world units on screen sets how far the tries lie from the centre. With the
    // centre at x 270 and this point at 290, reach is 20: the centre is tried first, then 20
    // pixels up, down, right and left, then the diagonals.
    auto edge = view.ToScreen(ball.GetTransform().GetPosition() + platform::Vec3(0.35f, 0.0f, 0.0f));
    float reach = edge ? std::abs(edge->x - centre->x) : 0.0f;
    const platform::Vec2 offsets[] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (platform::Vec2 offset : offsets) {
        platform::Vec2 at = platform::Vec2(centre->x, centre->y) + offset * reach;
        if (at.x < 0 || at.y < 0 || at.x >= runtime.GetScreen().Width || at.y >= runtime.GetScreen().Height) continue;
        if (TapReaches(at, &ball, false)) return at;
    }
    return std::nullopt;
}

std::optional<platform::Vec2> Autoplayer::TubePixel() const {
    GameController* game = view.Controller();
    if (!game || !game->TubeRef) return std::nullopt;
    platform::Vec3 base = game->TubeRef->GetTransform().GetPosition();
    // Heights above the tube's position in order of preference; when something covers one of them,
    // the next may still be open.
    for (float up : {1.0f, 2.0f, 0.5f, 3.0f, 1.5f}) {
        auto at = view.ToScreen(base + platform::Vec3(0.0f, up, 0.0f));
        if (at && at->z > 0.0f && TapReaches(platform::Vec2(at->x, at->y), nullptr, true)) return platform::Vec2(at->x, at->y);
    }
    return std::nullopt;
}

// Makes at most one tap per call. Returning without one leaves the hand free, so the same question
// is asked again on the next frame; that is how it waits for a start, a clearing or a full tube.
void Autoplayer::Decide() {
    if (auto button = view.FinishButtonPixel()) {
        Tap(*button, cButtonHoldFrames);
        waitFrames = 60;
        return;
    }
    GameController* game = view.Controller();
    if (!game || !view.Started() || view.Won()) return;
    if (game->IsClearingTube()) return;
    const auto& tube = game->CurrentBallsInTube;
    if (static_cast<int32_t>(tube.size()) >= game->GetTubeCapacity()) return;
    if (!game->CurrntCard) return;
    const std::vector<int32_t>& card = game->CurrntCard->BallTypes;

    // The tube has to be the beginning of the card, in order. For a card of 2, 5, 5 a tube of 2, 5
    // matches and 5 is needed next, while a tube of 2, 3 does not match.
    bool tubeMatches = true;
    for (size_t i = 0; i < tube.size(); ++i) {
        if (!tube[i] || i >= card.size() || tube[i]->BallType != card[i]) tubeMatches = false;
    }
    double now = runtime.GetTime().GameTime();
    if (!tubeMatches) {
        // A ball of the wrong colour is in the tube: send the top one back.
        if (auto at = TubePixel()) Tap(*at, 1);
        return;
    }
    if (tube.size() >= card.size()) return;
    int32_t need = card[tube.size()];
    for (const BallView& ball : view.Balls()) {
        if (ball.InTube || ball.Color != need) continue;
        if (auto at = ReachablePixel(*ball.Body)) {
            stuckSince = -1.0;
            Tap(*at, 1);
            return;
        }
    }
    lastDifficulty = "no ball of colour " + std::to_string(need) + " could be reached";
    // The clock starts at the first decision that finds no reachable ball, and -1 means it is not
    // running. A pop stops it too, so a second pop needs another three seconds.
    if (stuckSince < 0) stuckSince = now;
    if (now - stuckSince >= cStuckBeforePop && !tube.empty() && !game->IsJudgementPending()) {
        if (auto at = TubePixel()) {
            stuckSince = -1.0;
            Tap(*at, 1);
        }
    }
}

void Autoplayer::AfterFrame() {
    if (finished) return;
    GameController* game = view.Controller();
    if (game != controller.Get()) {
        if (levelsToWin && levelsWon >= *levelsToWin && controller.GetHandle().Index != 0) {
            // The next level was entered from the last won one.
            finished = true;
            progress << "autoplay: " << levelsWon << " levels won\n" << std::flush;
            return;
        }
        // A different controller means a new level: the per-level counts start afresh, while
        // levelsWon runs on.
        controller = game;
        levelStart = runtime.GetTime().GameTime();
        judgementsSeen = 0;
        wrongJudgements = 0;
        reportedWin = false;
        stuckSince = -1.0;
        lastDifficulty.clear();
    }
    if (!game || !view.Started()) {
        // A scene without a level to play would otherwise keep the player waiting for ever.
        if (runtime.GetTime().GameTime() - levelStart > cLevelTimeLimit) {
            finished = true;
            failure = "no level started within " + std::to_string(int(cLevelTimeLimit)) + " s of game time: " +
                      (game ? "the GameController on '" + game->Object().Path() + "' never started its level"
                            : std::string("the scene has no active GameController"));
        }
        return;
    }
    if (game->Activity.Judgements != judgementsSeen) {
        judgementsSeen = game->Activity.Judgements;
        if (game->Activity.LastResult == JudgementResult::Wrong) ++wrongJudgements;
    }
    double elapsed = runtime.GetTime().GameTime() - levelStart;
    // Won holds for many frames while the finish dialog is up; the flag makes the level count
    // once.
    if (view.Won() && !reportedWin) {
        reportedWin = true;
        ++levelsWon;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
        progress << "level " << game->Level << " won: " << game->CurrentLevel.size() << " cards, " << game->Activity.Pushes
                 << " pushes, " << wrongJudgements << " wrong, " << seconds << " s\n"
                 << std::flush;
    }
    // Checked after a win as well, so the time spent on the finish dialog counts towards the same
    // limit.
    if (elapsed > cLevelTimeLimit) {
        finished = true;
        std::string reason = view.Won() ? "won, but the next level did not come after its finish dialog" : lastDifficulty;
        failure = "level " + std::to_string(game->Level) + " not done within " + std::to_string(int(cLevelTimeLimit)) +
                  " s of game time" + (reason.empty() ? std::string() : ": " + reason);
    }
}

}  // namespace ballorder
