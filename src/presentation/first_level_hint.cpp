/*
 * Decides each frame whether the hint is wanted, then places and pulses its two rings. A GameWatch
 * supplies the controller and tells of right orders; the card and the tube's ball count give the
 * next slot, whose colour picks the ball to mark. One right order on any level, seen by the watch,
 * ends the hint for this component's lifetime.
 */
#include "presentation/first_level_hint.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"

namespace ballorder {
namespace {

constexpr int32_t cHintLevel = 1;
constexpr float cPulsePeriod = 0.9f;  // game seconds
constexpr float cPulse = 0.18f;       // of the ring's size
constexpr float cAboveCard = 0.05f;   // towards the camera, so the ring is drawn over the card

}  // namespace

void FirstLevelHint::Show(bool show) {
    showing = show;
    for (const auto& object : {Note, SlotMarker, BallMarker}) {
        if (object) object->SetActive(show);
    }
}

// A ball is free when it has the colour, is not in the tube and its collider, if it has one, is
// enabled. The current mark is tested first so that the ring does not hop between equal balls;
// otherwise the first free one in FieldBalls is taken, or null if there is none.
Ball* FirstLevelHint::BallToMark(const GameController& game, int32_t colour) {
    auto isFree = [&](const Ball* ball) {
        return ball && ball->BallType == colour &&
               std::find(game.CurrentBallsInTube.begin(), game.CurrentBallsInTube.end(), platform::Ref<Ball>(const_cast<Ball*>(ball))) ==
                   game.CurrentBallsInTube.end() &&
               (!ball->ColliderRef || ball->ColliderRef->IsEnabled());
    };
    if (isFree(marked.Get())) return marked.Get();
    marked = nullptr;
    for (const auto& ref : game.FieldBalls) {
        if (isFree(ref.Get())) {
            marked = ref;
            break;
        }
    }
    return marked.Get();
}

void FirstLevelHint::OnUpdate() {
    platform::Scene& scene = Object().GetScene();
    // Looked at before any early return, because a right order is reported by a single Look and
    // would be missed if frames were skipped.
    if (watch.Look(scene).Right) rightSeen = true;
    const GameController* game = watch.Controller(scene);
    const bool dialogOpen = HideWhile && HideWhile->IsActiveInHierarchy();
    const Card* card = game ? game->CurrntCard.Get() : nullptr;
    // The tube fills from slot 0, so its ball count is the index of the next slot: two balls in,
    // slot 2 is next.
    const size_t next = game ? game->CurrentBallsInTube.size() : 0;
    // The two size checks guard the indexing by next further down.
    const bool wanted = game && game->Level == cHintLevel && !rightSeen && !dialogOpen && card && game->CardIndex >= 0 &&
                        game->CurrentGameStatus == GameStatus::Playing && next < card->BallTypes.size() && next < card->BallRenderers.size();
    if (!wanted) {
        // The Note check also hides objects that the scene left active before the first Show.
        if (showing || (Note && Note->IsActiveSelf())) Show(false);
        return;
    }
    Ball* ball = BallToMark(*game, card->BallTypes[next]);
    if (!showing) Show(true);

    const float t = static_cast<float>(std::fmod(Engine().GetTime().GameTime(), cPulsePeriod) / cPulsePeriod);
    // Rises and falls once per period: 1.0 at t = 0, 1.18 at t = 0.5, back to 1.0 at t = 1.
    const float pulse = 1.0f + cPulse * (1.0f - std::fabs(2.0f * platform::Evaluate(platform::Ease::InOutSine, t) - 1.0f));
    const platform::Camera* camera = platform::Camera::Main(scene);
    if (SlotMarker && card->BallRenderers[next]) {
        const platform::Transform& slot = card->BallRenderers[next]->GetTransform();
        const platform::Vec3 toCamera =
            camera ? platform::NormalizedOrZero(camera->GetTransform().GetPosition() - slot.GetPosition()) : platform::Vec3(0.0f);
        // With no camera the offset is zero and the ring sits on the slot itself.
        SlotMarker->GetTransform().SetPosition(slot.GetPosition() + toCamera * cAboveCard);
        SlotMarker->GetTransform().SetRotation(slot.GetRotation());
        SlotMarker->GetTransform().SetLocalScale(platform::Vec3(pulse));
    }
    if (BallMarker) {
        // Show turned this ring on with the others; it goes off again while no ball is free,
        // leaving the note and slot ring up.
        BallMarker->SetActive(ball != nullptr);
        if (ball && camera) {
            const platform::Vec3 centre = ball->GetTransform().GetPosition();
            const platform::Vec3 toCamera = platform::NormalizedOrZero(camera->GetTransform().GetPosition() - centre);
            BallMarker->GetTransform().SetPosition(centre + toCamera * 0.6f);
            BallMarker->GetTransform().SetRotation(camera->GetTransform().GetRotation());
            BallMarker->GetTransform().SetLocalScale(platform::Vec3(pulse));
        }
    }
}

}  // namespace ballorder
