// EffectTweens: a second set of tweens for looks only (bounces, glows, fades, a dialog popping in),
// with its own random source, so shaking the looks never takes a number the game's own shakes
// would have drawn. Advanced with the animation modules, after the game's tweens, by the same
// scaled game time. The program adds it; without it, effects are simply not played.
#pragma once

#include <cstdint>

#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_module.h"
#include "platform/tween/tweens.h"

namespace platform {

class EffectTweens final : public RuntimeModule {
public:
    explicit EffectTweens(uint64_t seed) : tweens(seed ^ 0x6566666563747300ull) {}

    Tweens& Get() { return tweens; }
    void Animate(float dt) override { tweens.Advance(dt); }

private:
    Tweens tweens;
};

// The runtime's effect tweens, or nullptr when the program added none.
inline Tweens* EffectTweensOf(Runtime& runtime) {
    EffectTweens* module = runtime.Module<EffectTweens>();
    return module ? &module->Get() : nullptr;
}

}  // namespace platform
