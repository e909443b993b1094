// The pieces of the sphere, box and tube colliders.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/tube_collider.h"

namespace platform {

std::vector<ColliderPiece> SphereCollider::Pieces(Vec3 lossyScale) const {
    Vec3 s = glm::abs(lossyScale);
    // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 2,
    // -3) gives 1.5.
    float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    return {{ColliderPiece::Kind::Sphere, center * lossyScale, Quat(1.0f, 0.0f, 0.0f, 0.0f), Vec3(r)}};
}

std::vector<ColliderPiece> BoxCollider::Pieces(Vec3 lossyScale) const {
    // The centre keeps the sign of the scale, so a mirrored object mirrors the offset, while half
    // sizes must not be negative.
    return {{ColliderPiece::Kind::Box, center * lossyScale, Quat(1.0f, 0.0f, 0.0f, 0.0f),
             0.5f * glm::abs(size * lossyScale)}};
}

std::vector<ColliderPiece> TubeCollider::Pieces(Vec3 lossyScale) const {
    Vec3 s = glm::abs(lossyScale);
    const float across = std::max(s.x, s.z);
    const float r = std::abs(innerRadius) * across;
    // At least a millimetre thick, so a scale of zero still leaves walls and a floor with some
    // depth.
    const float t = std::max(std::abs(wallThickness) * across, 1e-3f);
    const float h = std::abs(height) * s.y;
    // Out-of-range counts are pulled in: 3 becomes 6 and 100 becomes 64.
    const int n = std::clamp<int>(segments, 6, 64);
    const Vec3 base = center * lossyScale;
    const float pi = std::numbers::pi_v<float>;
    // Each wall box reaches the outer ring's corners, so neighbours overlap and leave no gap.
    const float halfWidth = (r + t) * std::tan(pi / float(n));

    std::vector<ColliderPiece> pieces;
    pieces.reserve(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        const float angle = 2.0f * pi * float(i) / float(n);
        const Vec3 outward(std::cos(angle), 0.0f, std::sin(angle));
        ColliderPiece wall;
        wall.Shape = ColliderPiece::Kind::Box;
        // Turns the box's x axis onto the outward direction.
        wall.Rotation = glm::angleAxis(-angle, Vec3(0.0f, 1.0f, 0.0f));
        wall.Center = base + outward * (r + 0.5f * t) + Vec3(0.0f, 0.5f * h, 0.0f);
        // x is the wall's thickness and z runs along the ring. With r = 1, t = 0.1 and n = 6,
        // halfWidth is 1.1 * tan(30°), about 0.635.
        wall.HalfExtents = Vec3(0.5f * t, 0.5f * h, halfWidth);
        pieces.push_back(wall);
    }
    ColliderPiece bottom;
    bottom.Shape = ColliderPiece::Kind::Cylinder;
    // The floor's top face lies at base, where the walls start, so the inside is h deep.
    bottom.Center = base - Vec3(0.0f, 0.5f * t, 0.0f);
    bottom.HalfExtents = Vec3(r + t, 0.5f * t, r + t);
    pieces.push_back(bottom);
    return pieces;
}

}  // namespace platform
