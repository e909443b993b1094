/*
 * Keeps a rigid body component and its Bullet body in agreement. The lifecycle callbacks attach it
 * to the runtime's PhysicsWorld and detach it again. Setters store the value in the component
 * first and then pass it on if there is a body to change, so a value set earlier is not lost.
 * Velocities are read back from Bullet while the body is dynamic and in the world, and from the
 * fields otherwise.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace platform {

// The world refers to this component by plain pointer, so it must be detached before its memory
// goes. Detach does nothing when no world is set.
Rigidbody::~Rigidbody() { Detach(); }

void Rigidbody::OnAwake() { Attach(); }
void Rigidbody::OnEnable() { Attach(); }
void Rigidbody::OnDisable() { Detach(); }
void Rigidbody::OnDestroy() { Detach(); }

// Both OnAwake and OnEnable come here; the check makes the second call harmless. If no world is
// found, the component stays unattached and the next call tries again.
void Rigidbody::Attach() {
    if (world) return;
    if (PhysicsWorld* found = PhysicsWorld::Find(Engine())) found->Attach(*this);
}

void Rigidbody::Detach() {
    if (world) world->Detach(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    // The flag and the cleared velocities are stored before ChangeMotion runs, so the old motion
    // cannot return when the body later turns dynamic.
    if (kinematic) {
        velocity = Vec3(0.0f);
        angularVelocity = Vec3(0.0f);
    }
    // Relies on body being set only while world is set.
    if (body) world->ChangeMotion(*body);
}

Vec3 Rigidbody::Velocity() const {
    // Gravity and contacts change the simulated velocity, so the field holds only the last value
    // set, not the current one.
    if (body && body->InWorld && body->Mode == BodyMode::Dynamic) return FromBullet(body->Simulated->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(Vec3 metresPerSecond) {
    velocity = metresPerSecond;
    if (!body || !body->InWorld || body->Mode != BodyMode::Dynamic) return;
    btRigidBody& simulated = *body->Simulated;
    // The linear factor is 0 on frozen axes: (3, 4, 0) with y frozen becomes (3, 0, 0). The field
    // keeps the full value.
    simulated.setLinearVelocity(ToBullet(metresPerSecond) * simulated.getLinearFactor());
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    simulated.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (body && body->InWorld && body->Mode == BodyMode::Dynamic) return FromBullet(body->Simulated->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity = radiansPerSecond;
    if (!body || !body->InWorld || body->Mode != BodyMode::Dynamic) return;
    btRigidBody& simulated = *body->Simulated;
    simulated.setAngularVelocity(ToBullet(radiansPerSecond) * simulated.getAngularFactor());
    simulated.activate(true);
}

void Rigidbody::SetConstraints(int32_t mask) {
    constraints = mask;
    if (!body || !body->InWorld || body->Mode != BodyMode::Dynamic) return;
    btRigidBody& simulated = *body->Simulated;
    // Each set bit turns its axis factor to 0. Mask 10 (2 + 8) freezes x and z, giving (0, 1, 0).
    btVector3 linear((mask & RigidbodyConstraints::FreezePositionX) ? 0 : 1, (mask & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                     (mask & RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    btVector3 angular((mask & RigidbodyConstraints::FreezeRotationX) ? 0 : 1, (mask & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                      (mask & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    simulated.setLinearFactor(linear);
    simulated.setAngularFactor(angular);
    // The factors only scale later forces and impulses; motion already under way on a newly frozen
    // axis has to be removed here.
    simulated.setLinearVelocity(simulated.getLinearVelocity() * linear);
    simulated.setAngularVelocity(simulated.getAngularVelocity() * angular);
    simulated.activate(true);
}

// Unlike the velocity setters, this acts on a body of any mode and rebuilds it, because inertia
// depends on mass too.
void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    if (body) world->Rebuild(*body);
}

// The force acts through the centre of mass, so it adds no spin. It is not stored: on a body that
// is not dynamic or not in the world it is dropped.
void Rigidbody::AddForce(Vec3 newtons) {
    if (!body || !body->InWorld || body->Mode != BodyMode::Dynamic) return;
    body->Simulated->applyCentralForce(ToBullet(newtons));
    body->Simulated->activate(true);
}

// False also for static, kinematic and detached bodies, so false does not mean that the body is
// moving.
bool Rigidbody::IsSleeping() const {
    return body && body->InWorld && body->Mode == BodyMode::Dynamic && !body->Simulated->isActive();
}

}  // namespace platform
