// An open tube standing on y: a ring of `segments` wall boxes around an inner space of
// `innerRadius`, from `center` up to `height`, closed below by a disc of `wallThickness`. The
// inner faces lie at innerRadius from the axis, so a ball of a smaller radius drops straight
// through the ring and balls stack one above the other. Meant for static or kinematic objects.
#pragma once

#include <cstdint>

#include "platform/physics/collider.h"

namespace platform {

class TubeCollider : public Collider {
public:
    float innerRadius = 0.5f;
    float height = 2.0f;
    float wallThickness = 0.1f;
    int32_t segments = 16;  // clamped to 6..64

    std::vector<ColliderPiece> Pieces(Vec3 lossyScale) const override;
};

}  // namespace platform
