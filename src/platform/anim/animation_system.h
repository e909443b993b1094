// AnimationSystem: the runtime module that advances every active AnimationController once per
// frame, after tweens. The program adds it: runtime.AddModule(std::make_unique<AnimationSystem>(runtime)).
#pragma once

#include "platform/runtime/runtime_module.h"

namespace platform {

class Runtime;

class AnimationSystem : public RuntimeModule {
public:
    explicit AnimationSystem(Runtime& runtime) : runtime(runtime) {}
    void Animate(float dt) override;

private:
    Runtime& runtime;
};

}  // namespace platform
