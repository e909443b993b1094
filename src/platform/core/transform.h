// The pose of a scene object: local position, rotation and scale relative to its parent, and the
// world pose derived from them on demand. Setting a parent keeps the world pose unless asked not
// to. Owned by its SceneObject; parent and child pointers stay valid because the scene detaches
// an object from both sides before freeing it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner; }

    // World pose.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    Quat GetRotation() const;
    void SetRotation(Quat world);
    Vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 GetLossyScale() const;

    // Local pose, relative to the parent.
    Vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 local);
    Quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat local);
    Vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vec3 local);

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }

    Transform* GetParent() const { return parent; }
    // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return children; }
    // The descendant at a '/'-separated path of child names, or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Counts pose changes made through the setters above (and of no ancestor), so physics can
    // tell a teleport of a dynamic body from its own write-back.
    uint64_t PoseVersion() const { return poseVersion; }
    // Physics' write-back of a simulated pose: does not count as a change.
    void WriteSimulatedPose(Vec3 worldPosition, Quat worldRotation);

private:
    void SetWorldPose(Vec3 worldPosition, Quat worldRotation);

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};
    uint64_t poseVersion = 0;
};

}  // namespace platform
