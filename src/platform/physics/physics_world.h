// PhysicsWorld: the engine module that runs the rigid-body simulation (Bullet, kept private).
// The program adds it with runtime.AddModule(std::make_unique<PhysicsWorld>()); physics
// components find it there and do nothing without it. Each fixed step it pushes kinematic and
// static bodies' world poses (parents included) and teleports of dynamic bodies (their
// transform set by game code) into the simulation, steps once, and writes dynamic bodies' poses
// back. Fast bodies use continuous collision so they never pass through thin walls. Main thread
// only; bodies are kept in attach order, so one machine replays a run exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/runtime/runtime_module.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class Rigidbody;
class Runtime;
class SceneObject;
struct PhysicsBody;
struct PhysicsWorldState;

class PhysicsWorld final : public RuntimeModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 Gravity() const { return gravity; }  // m/s², (0, -9.81, 0) at first
    void SetGravity(Vec3 metresPerSecondSquared);

    void FixedStep(float dt) override;
    // Brings the simulation up to the transforms without stepping (done before every step and
    // every ray cast, so rays meet kinematic bodies where they are drawn).
    void SyncTransforms();
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 unitDirection, std::string_view layer,
                                      float maxDistance);

    // Bodies in the simulation (objects with a Rigidbody or a collider).
    size_t BodyCount() const;
    // Fixed steps run so far.
    int64_t StepCount() const { return stepCount; }
    // Benchmarks: one step of the bare simulation with no pose exchange, to weigh the cost that
    // the engine adds around it.
    void StepSimulationOnly(float dt);

    // The runtime's world, or nullptr (logged once per process) when the program added none.
    static PhysicsWorld* Find(Runtime& runtime);

private:
    friend class DefaultBulletCopy;
    friend class Rigidbody;
    friend class Collider;
    void Attach(Rigidbody& rigidbody);
    void Detach(Rigidbody& rigidbody);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // Rebuilds the body of object after a change of shape or material.
    void Rebuild(PhysicsBody& body);
    // After the kinematic flag changed: mass, flags and velocities in place.
    void ChangeMotion(PhysicsBody& body);
    // After a collider was turned on or off: in place when the shape stays the same.
    void ChangeCollision(PhysicsBody& body);
    // Moves the body into the collision groups of its mode and colliders.
    void RefreshFilters(PhysicsBody& body);
    // Removes the body from the simulation, waking the bodies that rest on it.
    void TakeOut(PhysicsBody& body);
    PhysicsBody& BodyFor(SceneObject& object);
    void DropIfUnused(PhysicsBody& body);

    std::unique_ptr<PhysicsWorldState> state;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int64_t stepCount = 0;
};

}  // namespace platform
