/*
 * A single tween started in OnStart takes the cover's alpha from its scene value down to 0;
 * nothing here runs per frame.
 */
#include "presentation/level_fade.h"

#include "platform/runtime/runtime.h"
#include "platform/tween/effect_tweens.h"

namespace ballorder {

void LevelFade::OnStart() {
    platform::Image* cover = Cover.Get();
    if (!cover) return;
    cover->raycastTarget = false;
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (!tweens) {
        // Without tweens nothing would ever lower the alpha, so the cover is cleared at once.
        cover->color.A = 0.0f;
        return;
    }
    platform::Ref<platform::Image> ref = cover;
    tweens->Value(cover->Object(), 0, {.from = cover->color.A, .to = 0.0f, .time = FadeTime, .easetype = platform::Ease::InOutSine},
                  [ref](float alpha) {
                      if (platform::Image* c = ref.Get()) c->color.A = alpha;
                  });
}

}  // namespace ballorder
