// Rigidbody: makes its object's colliders one simulated body. A dynamic body is moved by the
// simulation, which owns its world pose (moving a parent does not move it; setting its own
// transform teleports it). A kinematic body follows its transform, parents included, and pushes
// dynamic bodies out of its way. Velocities are metres per second and radians per second.
//
// Fields are the scene's start values; use the setters at run time. The kinematic flag is
// reachable only through them (the scene file still names it "isKinematic"), so the flag and the
// simulation cannot disagree. A velocity set while the body is kinematic is kept and becomes its
// velocity when it turns dynamic (a release sets it either side of SetKinematic(false) with the
// same result); becoming kinematic drops it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class ComponentRegistry;
class PhysicsWorld;
struct PhysicsBody;

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int32_t None = 0;
inline constexpr int32_t FreezePositionX = 2;
inline constexpr int32_t FreezePositionY = 4;
inline constexpr int32_t FreezePositionZ = 8;
inline constexpr int32_t FreezePosition = 14;
inline constexpr int32_t FreezeRotationX = 16;
inline constexpr int32_t FreezeRotationY = 32;
inline constexpr int32_t FreezeRotationZ = 64;
inline constexpr int32_t FreezeRotation = 112;
inline constexpr int32_t FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;  // kilograms
    int32_t constraints = RigidbodyConstraints::None;
    float drag = 0.0f;          // 1/s: velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s, the same for spin
    bool useGravity = true;
    Vec3 velocity{0.0f};         // start velocity
    Vec3 angularVelocity{0.0f};  // start spin, radians per second

    bool IsKinematic() const { return isKinematic; }
    // Keeps the current pose either way; a body turning dynamic starts at its transform's pose.
    // Before the body comes to life it only sets the start value.
    void SetKinematic(bool kinematic);

    Vec3 Velocity() const;
    // Frozen position axes ignore their component.
    void SetVelocity(Vec3 metresPerSecond);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    int32_t Constraints() const { return constraints; }
    // Freezing an axis also stops the motion along it.
    void SetConstraints(int32_t mask);
    void SetMass(float kilograms);
    // A force in newtons over the next physics step (dynamic bodies only).
    void AddForce(Vec3 newtons);
    // True when the simulation has put the body to sleep (it rests).
    bool IsSleeping() const;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    void Attach();
    void Detach();

    bool isKinematic = false;
    PhysicsWorld* world = nullptr;  // set while attached
    PhysicsBody* body = nullptr;
};

}  // namespace platform
