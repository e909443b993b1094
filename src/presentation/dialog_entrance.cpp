/*
 * Animates a dialog in two stages. Enabling it starts the backdrop fade and the panel pop
 * together, both as tweens on the dialog's own object; OnUpdate then waits for that object to be
 * idle before it starts pulses, one at a time, on the pulse's object.
 */
#include "presentation/dialog_entrance.h"

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/tween/effect_tweens.h"

namespace ballorder {
namespace {

constexpr int cBackdropSlot = 1;
constexpr int cPanelSlot = 2;
constexpr int cPulseSlot = 3;

}  // namespace

void DialogEntrance::OnEnable() {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (!tweens) return;
    if (platform::Image* backdrop = Backdrop.Get()) {
        // Read once, while still negative: a later enable could find the alpha at 0 or halfway
        // through a fade, and would then take that as the target.
        if (backdropAlpha < 0.0f) backdropAlpha = backdrop->color.A;
        platform::Ref<platform::Image> ref = backdrop;
        backdrop->color.A = 0.0f;
        tweens->Value(Object(), cBackdropSlot, {.from = 0.0f, .to = backdropAlpha, .time = EntranceTime, .easetype = platform::Ease::Linear},
                      [ref](float a) {
                          if (platform::Image* b = ref.Get()) b->color.A = a;
                      });
    }
    if (platform::DisplayScale* panel = Panel.Get()) {
        platform::Ref<platform::DisplayScale> ref = panel;
        panel->scale = platform::Vec2(0.0f);
        tweens->Value(Object(), cPanelSlot, {.from = 0.0f, .to = 1.0f, .time = EntranceTime, .easetype = platform::Ease::OutBack},
                      [ref](float s) {
                          if (platform::DisplayScale* p = ref.Get()) p->scale = platform::Vec2(s);
                      });
    }
}

void DialogEntrance::OnUpdate() {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    platform::DisplayScale* pulse = Pulse.Get();
    // The first check holds the pulse back during the entrance, the second keeps a new breath from
    // restarting one under way.
    if (!tweens || !pulse || tweens->IsTweening(Object()) || tweens->IsTweening(pulse->Object())) return;
    // Once the entrance is over, one breath after another.
    platform::Ref<platform::DisplayScale> ref = pulse;
    // Copied so that the callback needs nothing from this component, which may be gone when it
    // runs.
    const float size = PulseSize;
    tweens->Value(pulse->Object(), cPulseSlot, {.from = 0.0f, .to = 1.0f, .time = PulseTime, .easetype = platform::Ease::InOutSine},
                  [ref, size](float t) {
                      // The sine goes 0, 1, 0, so with the default size the scale runs 1, 1.06, 1
                      // and successive breaths join without a jump.
                      if (platform::DisplayScale* p = ref.Get()) p->scale = platform::Vec2(1.0f + size * std::sin(3.14159265f * t));
                  });
}

}  // namespace ballorder
