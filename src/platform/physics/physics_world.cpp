/*
 * Keeps one body for each object with an attached Rigidbody or collider and carries poses both
 * ways between its transform and Bullet. Attaching a component adds it to that body and rebuilds
 * it; detaching rebuilds the body, takes it out or deletes it. FixedStep pushes the poses set by
 * game code into Bullet, steps, then writes dynamic bodies' poses back to their transforms. The
 * pose version and the last pushed pose tell new moves from those already handled.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

btTransform PoseOf(const Transform& transform) {
    // Bullet expects a unit quaternion for a rotation, hence the normalize.
    return btTransform(ToBullet(glm::normalize(transform.GetRotation())), ToBullet(transform.GetPosition()));
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state(std::make_unique<PhysicsWorldState>()) {
    state->World.setGravity(ToBullet(gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto& body : state->Bodies) {
        if (body->Body) {
            body->Body->world = nullptr;
            body->Body->body = nullptr;
        }
        for (Collider* collider : body->Colliders) {
            collider->world = nullptr;
            collider->body = nullptr;
        }
        if (body->InWorld) state->World.removeRigidBody(body->Simulated.get());
    }
}

PhysicsWorld* PhysicsWorld::Find(Runtime& runtime) {
    PhysicsWorld* world = runtime.Module<PhysicsWorld>();
    // Shared by all runtimes in the process, so the error is logged once rather than for each
    // component that looks for a world.
    static bool reported = false;
    if (!world && !reported) {
        reported = true;
        EngineLog::Error("physics: the runtime has no PhysicsWorld; rigid bodies and colliders do nothing");
    }
    return world;
}

void PhysicsWorld::SetGravity(Vec3 metresPerSecondSquared) {
    gravity = metresPerSecondSquared;
    state->World.setGravity(ToBullet(gravity));
}

size_t PhysicsWorld::BodyCount() const {
    // Bodies that are kept but taken out of the simulation are not counted.
    return size_t(std::count_if(state->Bodies.begin(), state->Bodies.end(),
                                [](const auto& body) { return body->InWorld; }));
}

void PhysicsWorld::SyncTransforms() {
    for (auto& owned : state->Bodies) {
        PhysicsBody& body = *owned;
        if (!body.InWorld) continue;
        if (body.FiltersStale) RefreshFilters(body);
        btRigidBody& simulated = *body.Simulated;
        Transform& transform = body.Object->GetTransform();
        if (body.Mode == BodyMode::Dynamic) {
            // Game code set the pose: a teleport that keeps the velocity.
            if (transform.PoseVersion() == body.SeenPoseVersion) continue;
            // The scale is built into the shape, so a new scale needs a rebuild and not just a new
            // pose.
            if (transform.GetLossyScale() != body.BuiltScale) {
                Rebuild(body);  // takes the transform's pose
                continue;
            }
            body.SeenPoseVersion = transform.PoseVersion();
            btTransform pose = PoseOf(transform);
            simulated.setWorldTransform(pose);
            simulated.setInterpolationWorldTransform(pose);
            // A sleeping body moved into the air would otherwise hang there.
            simulated.activate(true);
            // Refreshes the bounds at once, so that a ray cast before the next step can find the
            // body at its new place.
            state->World.updateSingleAabb(&simulated);
            continue;
        }
        if (transform.GetLossyScale() != body.BuiltScale) {
            Rebuild(body);
            continue;
        }
        Vec3 position = transform.GetPosition();
        Quat rotation = transform.GetRotation();
        // The simulation does not move static or kinematic bodies, so a pose equal to the last one
        // pushed means there is nothing to do.
        if (position == body.PushedPosition && rotation == body.PushedRotation) continue;
        if (body.Mode == BodyMode::Static) {
            // Set before the rebuild so that Rebuild already sees it.
            body.MovedStatic = true;
            Rebuild(body);
            continue;
        }
        // Bullet derives the kinematic body's velocity from this move at the next step.
        simulated.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(position)));
        state->World.updateSingleAabb(&simulated);
        body.PushedPosition = position;
        body.PushedRotation = rotation;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    // Must come before the step, or the step would run from old poses and the write-back below
    // would overwrite a teleport.
    SyncTransforms();
    StepSimulationOnly(dt);
    for (auto& owned : state->Bodies) {
        PhysicsBody& body = *owned;
        if (!body.InWorld || body.Mode != BodyMode::Dynamic) continue;
        Transform& transform = body.Object->GetTransform();
        // A sleeping body has not moved; under a parent its local pose may still need updating.
        if (!body.Simulated->isActive() && !transform.GetParent()) continue;
        const btTransform& pose = body.Simulated->getWorldTransform();
        transform.WriteSimulatedPose(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Records the version after our own write. Otherwise the next SyncTransforms would take
        // that write for a teleport and wake the body each step.
        body.SeenPoseVersion = transform.PoseVersion();
    }
}

void PhysicsWorld::StepSimulationOnly(float dt) {
    // A step of no length is not simulated and does not raise stepCount.
    if (dt <= 0.0f) return;
    // No sub-steps: the runtime already runs fixed steps.
    state->World.stepSimulation(dt, 0, dt);
    ++stepCount;
}

PhysicsBody& PhysicsWorld::BodyFor(SceneObject& object) {
    // A Rigidbody and the colliders on the same object meet here and share one body.
    auto it = state->ByObject.find(&object);
    if (it != state->ByObject.end()) return *it->second;
    auto body = std::make_unique<PhysicsBody>();
    body->Object = &object;
    // The list holds pointers, so this reference and the ones kept in ByObject and the components
    // stay valid when the list grows.
    PhysicsBody& added = *body;
    state->Bodies.push_back(std::move(body));
    state->ByObject[&object] = &added;
    return added;
}

// Called after a component has been removed from the body. If a Rigidbody goes and a collider
// stays, the body is rebuilt from the collider; if nothing stays, it is deleted.
void PhysicsWorld::DropIfUnused(PhysicsBody& body) {
    const bool used = body.Body || !body.Colliders.empty();
    if (used && !body.Object->IsPendingDestroy()) {
        Rebuild(body);
        return;
    }
    // An object on its way out leaves the simulation at its first component's detach, rather
    // than being rebuilt from the rest of them one by one.
    TakeOut(body);
    // On a dying object with components left, the entry stays, out of the simulation, until the
    // last of them detaches.
    if (used) return;
    // The rigid body points to its shape, so it goes first.
    body.Simulated.reset();
    body.Shape.reset();
    body.Pieces.clear();
    state->ByObject.erase(body.Object);
    auto& bodies = state->Bodies;
    // This frees the body, so the caller's reference must not be used afterwards; the map entry
    // went first because its key is read from the body.
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; }));
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    PhysicsBody& body = BodyFor(rigidbody.Object());
    // The first Rigidbody keeps the body, and the second is left unlinked. Attaching the same one
    // again just rebuilds.
    if (body.Body && body.Body != &rigidbody) {
        EngineLog::Error("physics: '" + rigidbody.Object().Path() + "' has a second Rigidbody; it is ignored");
        return;
    }
    body.Body = &rigidbody;
    rigidbody.world = this;
    rigidbody.body = &body;
    Rebuild(body);
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body;
    rigidbody.world = nullptr;
    rigidbody.body = nullptr;
    if (!body || body->Body != &rigidbody) return;
    // The velocities must be read before DropIfUnused, which may delete the simulated body.
    if (body->InWorld && body->Mode == BodyMode::Dynamic) {
        // Comes back (on reactivation) moving as it moved when it left.
        rigidbody.velocity = FromBullet(body->Simulated->getLinearVelocity());
        rigidbody.angularVelocity = FromBullet(body->Simulated->getAngularVelocity());
    }
    // Cleared first, because DropIfUnused decides by what is still attached.
    body->Body = nullptr;
    DropIfUnused(*body);
}

void PhysicsWorld::Attach(Collider& collider) {
    PhysicsBody& body = BodyFor(collider.Object());
    // Attaching twice must not list the collider twice, or its pieces could be counted double.
    if (std::find(body.Colliders.begin(), body.Colliders.end(), &collider) == body.Colliders.end()) {
        body.Colliders.push_back(&collider);
    }
    collider.world = this;
    collider.body = &body;
    // Each attach rebuilds the whole body, so an object with a Rigidbody and two colliders is
    // rebuilt three times as they attach.
    Rebuild(body);
}

void PhysicsWorld::Detach(Collider& collider) {
    PhysicsBody* body = collider.body;
    collider.world = nullptr;
    collider.body = nullptr;
    if (!body) return;
    auto& colliders = body->Colliders;
    // Removed before DropIfUnused, so that a rebuild no longer includes this collider.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
    DropIfUnused(*body);
}

}  // namespace platform
