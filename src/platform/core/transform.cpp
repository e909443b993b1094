/*
 * Turns poses stored relative to a parent into world poses and back. No world pose is cached: the
 * getters recurse up the parent chain, so a moved ancestor shows at once and the cost grows with
 * depth. SetParent edits both sides of the link and then tells the owner, whose active state
 * depends on its parent.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace platform {

Mat4 Transform::LocalToWorldMatrix() const {
    // Applies scale first, then rotation, then translation: with scale 2, no rotation and position
    // (5,0,0), the local point (1,0,0) lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::GetPosition() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

Quat Transform::GetRotation() const {
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

Vec3 Transform::GetLossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::SetPosition(Vec3 world) {
    // The inverse matrix removes the parent's position, rotation and scale together: under an
    // unrotated parent at (10,0,0) with scale 2, world (14,0,0) is stored as (2,0,0).
    localPosition = parent ? Vec3(parent->WorldToLocalMatrix() * Vec4(world, 1.0f)) : world;
    ++poseVersion;
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation = parent ? glm::normalize(glm::inverse(parent->GetRotation()) * world) : world;
    ++poseVersion;
}

void Transform::SetLocalPosition(Vec3 local) {
    localPosition = local;
    ++poseVersion;
}

void Transform::SetLocalRotation(Quat local) {
    localRotation = local;
    ++poseVersion;
}

void Transform::SetLocalScale(Vec3 local) {
    localScale = local;
    ++poseVersion;
}

// Leaves poseVersion alone: SetParent counts its own change, and physics must not mistake its
// write-back for a move by the game.
void Transform::SetWorldPose(Vec3 worldPosition, Quat worldRotation) {
    if (parent) {
        localPosition = Vec3(parent->WorldToLocalMatrix() * Vec4(worldPosition, 1.0f));
        localRotation = glm::normalize(glm::inverse(parent->GetRotation()) * worldRotation);
    } else {
        localPosition = worldPosition;
        localRotation = worldRotation;
    }
}

void Transform::WriteSimulatedPose(Vec3 worldPosition, Quat worldRotation) {
    SetWorldPose(worldPosition, worldRotation);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the link changes, because the getters go through parent.
    Vec3 worldPosition = GetPosition();
    Quat worldRotation = GetRotation();
    Vec3 worldScale = GetLossyScale();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (keepWorldPose) {
        SetWorldPose(worldPosition, worldRotation);
        Vec3 parentScale = parent ? parent->GetLossyScale() : Vec3(1.0f);
        // Divides out the new parent's scale: world scale 6 under a parent of scale 2 becomes
        // local 3.
        localScale = worldScale / glm::max(parentScale, Vec3(1e-6f));
    }
    ++poseVersion;
    // Comes last because it can run component callbacks, which then find the link and the pose
    // complete.
    owner.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty names, so "/A//B" finds the same child as "A/B". An empty path returns this
        // transform itself.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children) {
            // Among children of the same name the first wins, and the search does not come back to
            // try the others.
            if (child->Object().GetName() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace platform
