// An axis-aligned box (in the object's frame) of `size` metres around `center`.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};

    std::vector<ColliderPiece> Pieces(Vec3 lossyScale) const override;
};

}  // namespace platform
