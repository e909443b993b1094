// A sphere of `radius` metres around `center`; a non-uniform scale takes its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::vector<ColliderPiece> Pieces(Vec3 lossyScale) const override;
};

}  // namespace platform
