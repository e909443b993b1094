// Physics queries for game code, answered by the runtime's PhysicsWorld.
#pragma once

#include <optional>
#include <string_view>

#include "platform/physics/raycast_hit.h"

namespace platform {

class Runtime;

class Physics {
public:
    // Far enough to count as unlimited in any scene of ours (metres).
    static constexpr float cUnlimited = 1.0e4f;

    // The nearest enabled collider on `layer` (every layer when empty) along the ray, of
    // unlimited length; none when nothing is hit or the runtime has no PhysicsWorld.
    static std::optional<RaycastHit> Raycast(Runtime& runtime, Vec3 origin, Vec3 unitDirection,
                                             std::string_view layer, float maxDistance = cUnlimited);
};

}  // namespace platform
