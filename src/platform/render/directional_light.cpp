/*
 * Gives a light's world direction and finds the light to use in a scene.
 */
#include "platform/render/directional_light.h"

#include "platform/core/component_registry.h"
#include "platform/core/scene.h"

namespace platform {

Vec3 DirectionalLight::Direction() const {
    // Only the rotation is used, so moving or scaling the object does not change the light.
    return NormalizedOrZero(GetTransform().GetRotation() * VecForward);
}

// With several active lights, the order of FindAll decides; inactive ones are passed over.
DirectionalLight* DirectionalLight::Find(Scene& scene) {
    for (DirectionalLight* light : scene.FindAll<DirectionalLight>()) {
        if (light->Object().IsActiveInHierarchy()) return light;
    }
    return nullptr;
}

void RegisterDirectionalLight(ComponentRegistry& registry) {
    registry.Register<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor);
}

}  // namespace platform
