/*
 * OnStart records how the glass and glow look at rest, and OnUpdate turns each frame's happenings
 * into effects measured from those values. The effects run on as tweens whose callbacks hold
 * handles and copies, not this component. Without tweens the effects on glass and glow are
 * skipped, while the card's slots are still asked to flash.
 */
#include "presentation/tube_feedback.h"

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/tween/effect_tweens.h"
#include "presentation/card_looks.h"

namespace ballorder {
namespace {

constexpr float cPi = 3.14159265f;
constexpr float cBounce = 0.07f;  // of the glass's size
constexpr float cBounceTime = 0.35f;
const platform::Vec3 cShake{0.18f, 0.0f, 0.08f};
constexpr float cShakeTime = 0.5f;
constexpr float cGlowTime = 1.2f;
constexpr int cBounceSlot = 1;
constexpr int cGlowSlot = 2;

}  // namespace

void TubeFeedback::OnStart() {
    // Taken before any bounce, so a landing in the middle of another bounce still scales from the
    // true rest size and the glass does not drift.
    if (Glass) glassScale = Glass->GetTransform().GetLocalScale();
    if (platform::SpriteRenderer* glow = Glow.Get()) {
        glowScale = glow->GetTransform().GetLocalScale();
        // The scene's alpha becomes the peak of LightUp and must be read before the next line
        // hides the glow.
        glowAlpha = glow->color.A;
        glow->color.A = 0.0f;
    }
}

void TubeFeedback::OnUpdate() {
    const GameHappenings now = watch.Look(Object().GetScene());
    if (!now.LandedSlots.empty()) Bounce();
    if (now.Wrong) {
        Shake();
        // Look reports only which slots were wrong; the card to flash comes from the controller,
        // and either it or its CardLooks may be absent.
        GameController* game = watch.Controller(Object().GetScene());
        if (game && game->CurrntCard) {
            if (CardLooks* looks = game->CurrntCard->Object().GetComponent<CardLooks>()) looks->FlashSlots(now.WrongSlots);
        }
    }
    if (now.Right) LightUp();
}

void TubeFeedback::Bounce() {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (!tweens || !Glass) return;
    platform::Ref<platform::SceneObject> glass = Glass;
    const platform::Vec3 base = glassScale;
    tweens->Value(*glass, cBounceSlot, {.from = 0.0f, .to = 1.0f, .time = cBounceTime, .easetype = platform::Ease::Linear},
                  [glass, base](float t) {
                      // Squashed by the landing, springing back up.
                      const float k = cBounce * std::sin(2.0f * cPi * t) * (1.0f - t);
                      // Width and height move opposite ways. At t = 0.25, k is 0.07 × 1 × 0.75 =
                      // 0.0525, so the glass is 1.0525 wide and 0.9475 high; at t = 0.75, k is
                      // -0.0175 and it stands slightly tall. k is 0 at both ends, so it finishes
                      // at its rest size.
                      if (platform::SceneObject* g = glass.Get()) g->GetTransform().SetLocalScale(base * platform::Vec3(1.0f + k, 1.0f - k, 1.0f + k));
                  });
}

void TubeFeedback::Shake() {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (tweens && Glass) tweens->ShakeLocalPosition(*Glass, cShake, cShakeTime);
}

void TubeFeedback::LightUp() {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    platform::SpriteRenderer* glow = Glow.Get();
    if (!tweens || !glow) return;
    // Turned to the camera's rotation once per lighting, not followed during the tween.
    if (const platform::Camera* camera = platform::Camera::Main(Object().GetScene()))
        glow->GetTransform().SetRotation(camera->GetTransform().GetRotation());
    platform::Ref<platform::SpriteRenderer> ref = glow;
    const platform::Vec3 base = glowScale;
    const float peak = glowAlpha;
    tweens->Value(glow->Object(), cGlowSlot, {.from = 0.0f, .to = 1.0f, .time = cGlowTime, .easetype = platform::Ease::Linear},
                  [ref, base, peak](float t) {
                      platform::SpriteRenderer* g = ref.Get();
                      if (!g) return;
                      // Half a sine wave: dark at t = 0, peak at 0.5, dark again at 1.
                      g->color.A = peak * std::sin(cPi * t);
                      // Grows steadily from 0.7 to 1.2 of the rest size, also while the light
                      // fades.
                      g->GetTransform().SetLocalScale(base * (0.7f + 0.5f * t));
                  });
}

}  // namespace ballorder
