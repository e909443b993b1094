// The nearest collider that a ray met: its object, the point and normal in world space, and the
// distance from the ray's origin in metres.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace platform {

class Collider;

struct RaycastHit {
    Ref<SceneObject> Object;
    Ref<Collider> HitCollider;
    Vec3 Point{0.0f};
    Vec3 Normal{0.0f};
    float Distance = 0.0f;
};

}  // namespace platform
