/*
 * Builds a second Bullet world with a twin of each rigid body in a PhysicsWorld, so that both can
 * step from the same state. The constructor adds the twins, copies the source's state onto them,
 * steps once and copies the state again. Sources[i] is the body that Bodies[i] mirrors, and
 * Restore relies on that pairing.
 */
#include "platform/physics/default_bullet_copy.h"

#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

// Everything the step reads of a body, apart from its shape and mass.
void CopyMotion(const btRigidBody& from, btRigidBody& to) {
    to.setCollisionFlags(from.getCollisionFlags());
    to.setFlags(from.getFlags());
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
    to.setLinearVelocity(from.getLinearVelocity());
    to.setAngularVelocity(from.getAngularVelocity());
    to.setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
    to.setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
    to.setDamping(from.getLinearDamping(), from.getAngularDamping());
    to.setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
    to.setLinearFactor(from.getLinearFactor());
    to.setAngularFactor(from.getAngularFactor());
    to.setFriction(from.getFriction());
    to.setRestitution(from.getRestitution());
    to.setCcdMotionThreshold(from.getCcdMotionThreshold());
    to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    to.setGravity(from.getGravity());
    // Forced, because the plain setter does not leave the states that disable deactivation or
    // simulation.
    to.forceActivationState(from.getActivationState());
    to.setDeactivationTime(from.getDeactivationTime());
}

}  // namespace

struct DefaultBulletWorld {
    BulletWorld Bullet;
    std::vector<const btRigidBody*> Sources;  // the world's bodies, in its step order
    std::vector<std::unique_ptr<btRigidBody>> Bodies;

    ~DefaultBulletWorld() {
        // Bodies is destroyed before Bullet, so the world must let go of the twins first or it
        // would hold pointers to freed bodies.
        for (auto& body : Bodies) Bullet.World.removeRigidBody(body.get());
    }
    void Restore() {
        for (size_t i = 0; i < Bodies.size(); ++i) {
            CopyMotion(*Sources[i], *Bodies[i]);
            // The twin may have moved since its bounds were computed, and the broadphase finds
            // pairs by those bounds.
            Bullet.World.updateSingleAabb(Bodies[i].get());
        }
    }
};

DefaultBulletCopy::DefaultBulletCopy(const PhysicsWorld& world, float dt) : copy(std::make_unique<DefaultBulletWorld>()) {
    btDiscreteDynamicsWorld& source = world.state->World;
    copy->Bullet.World.setGravity(source.getGravity());
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* from = btRigidBody::upcast(objects[i]);
        // Collision objects that are not rigid bodies are skipped in both lists, which keeps their
        // indices in step.
        if (!from) continue;
        btRigidBody::btRigidBodyConstructionInfo info(from->getMass(), nullptr,
                                                      const_cast<btCollisionShape*>(from->getCollisionShape()),
                                                      from->getLocalInertia());
        auto body = std::make_unique<btRigidBody>(info);
        // The collision flags must be in place before the body is added, since Bullet sorts static
        // bodies from the others at that moment.
        CopyMotion(*from, *body);
        const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
        // With the source's own filters, the twins form the same pairs.
        copy->Bullet.World.addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        copy->Sources.push_back(from);
        copy->Bodies.push_back(std::move(body));
    }
    // Needed although each body was copied above: addRigidBody may overwrite its gravity with the
    // world's and puts static bodies to sleep.
    copy->Restore();
    Step(dt);
    copy->Restore();
}

DefaultBulletCopy::~DefaultBulletCopy() = default;

void DefaultBulletCopy::Step(float dt) {
    // Zero sub-steps makes Bullet advance once by exactly dt; a dt of zero or less does nothing.
    if (dt > 0.0f) copy->Bullet.World.stepSimulation(dt, 0, dt);
}

size_t DefaultBulletCopy::BodyCount() const { return copy->Bodies.size(); }

}  // namespace platform
