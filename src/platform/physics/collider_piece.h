// One convex piece of a collider's shape, in the object's frame with its scale applied: what a
// collider hands the physics world to build its body from. Sizes are metres.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct ColliderPiece {
    enum class Kind { Sphere, Box, Cylinder };

    Kind Shape = Kind::Sphere;
    Vec3 Center{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Sphere: x is the radius. Box: half the size on each axis. Cylinder (about y): x is the
    // radius, y half the height.
    Vec3 HalfExtents{0.5f};
};

}  // namespace platform
