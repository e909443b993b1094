#include "platform/anim/animation_system.h"

#include "platform/anim/animation_controller.h"
#include "platform/runtime/runtime.h"

namespace platform {

void AnimationSystem::Animate(float dt) {
    float unscaled = runtime.GetTime().UnscaledDeltaTime();
    // A snapshot: events may create controllers, which start moving next frame.
    for (AnimationController* controller : runtime.GetScene().FindAll<AnimationController>()) {
        if (controller->IsActiveAndEnabled()) controller->Advance(dt, unscaled);
    }
}

}  // namespace platform
