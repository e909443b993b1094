/*
 * Ties the scene-file names to AnimationController's public members; changing a string here breaks
 * scenes that use the old one.
 */
#include "platform/anim/register_anim_components.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/component_registry.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<AnimationController>("AnimationController")
        .Field("clips", &AnimationController::clips)
        .Field("defaultClip", &AnimationController::defaultClip);
}

}  // namespace platform
