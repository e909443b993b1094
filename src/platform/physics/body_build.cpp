// Building and rebuilding the Bullet body of one scene object from its Rigidbody and colliders,
// and changing its motion type or collision in place where the shape stays the same.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

// Bullet's default margin, kept inside boxes and cylinders; thin pieces get a thinner one.
constexpr float cDefaultMargin = 0.04f;
// A body with no collider still needs mass properties: those of a 0.5 m sphere.
constexpr float cBareBodyRadius = 0.5f;
// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
constexpr float cSleepLinear = 0.1f;
constexpr float cSleepAngular = 0.1f;

std::unique_ptr<btCollisionShape> MakePieceShape(const ColliderPiece& piece) {
    Vec3 half = glm::max(glm::abs(piece.HalfExtents), Vec3(1e-4f));
    switch (piece.Shape) {
        case ColliderPiece::Kind::Sphere:
            return std::make_unique<btSphereShape>(half.x);
        case ColliderPiece::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            box->setMargin(std::min(cDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderPiece::Kind::Cylinder: {
            auto cylinder = std::make_unique<btCylinderShape>(btVector3(half.x, half.y, half.x));
            cylinder->setMargin(std::min(cDefaultMargin, 0.25f * std::min(half.x, half.y)));
            return cylinder;
        }
    }
    return std::make_unique<btSphereShape>(half.x);
}

// The smallest distance from a piece's centre to its surface: what a body may move in one step
// before continuous collision has to take over.
float InnerSize(const ColliderPiece& piece) {
    Vec3 half = glm::abs(piece.HalfExtents);
    switch (piece.Shape) {
        case ColliderPiece::Kind::Sphere: return half.x;
        case ColliderPiece::Kind::Box: return std::min({half.x, half.y, half.z});
        case ColliderPiece::Kind::Cylinder: return std::min(half.x, half.y);
    }
    return half.x;
}

bool IsCentred(const ColliderPiece& piece) {
    return piece.Center == Vec3(0.0f) && piece.Rotation == Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void WakeTouching(btDiscreteDynamicsWorld& world, btCollisionObject& object) {
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == &object) other = manifold->getBody1();
        if (manifold->getBody1() == &object) other = manifold->getBody0();
        if (other && manifold->getNumContacts() > 0) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

BodyMode ModeOf(const PhysicsBody& body) {
    if (body.Body) return body.Body->IsKinematic() ? BodyMode::Kinematic : BodyMode::Dynamic;
    return body.MovedStatic ? BodyMode::Kinematic : BodyMode::Static;
}

// A body whose colliders are all off is in no collision group: no contact, no ray. Kinematic and
// static bodies only meet dynamic ones.
std::pair<int, int> FiltersOf(const PhysicsBody& body) {
    if (!body.Collides) return {0, 0};
    if (body.Mode == BodyMode::Dynamic) return {int(btBroadphaseProxy::DefaultFilter), int(btBroadphaseProxy::AllFilter)};
    return {int(btBroadphaseProxy::StaticFilter), int(btBroadphaseProxy::DefaultFilter)};
}

// Mass, motion flags, pose, damping, velocities and activation for the body's mode; the shape
// is set, the collision groups are the caller's. fresh: the Bullet body was just made.
void SetMotion(PhysicsBody& body, BodyMode oldMode, bool fresh, const btVector3& gravity) {
    btRigidBody& simulated = *body.Simulated;
    Transform& transform = body.Object->GetTransform();
    Rigidbody* rigidbody = body.Body;
    const bool dynamic = body.Mode == BodyMode::Dynamic;
    const float mass = dynamic ? std::max(rigidbody->mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) body.Shape->calculateLocalInertia(mass, inertia);
    simulated.setMassProps(mass, inertia);
    simulated.updateInertiaTensor();

    // A dynamic body that the game has not moved keeps the simulated pose (its transform may sit
    // under a parent that moved); otherwise the transform is the truth.
    const bool keepSimulatedPose = !fresh && oldMode == BodyMode::Dynamic && dynamic &&
                                   body.SeenPoseVersion == transform.PoseVersion();
    if (!keepSimulatedPose) {
        btTransform pose(ToBullet(glm::normalize(transform.GetRotation())), ToBullet(transform.GetPosition()));
        simulated.setWorldTransform(pose);
        simulated.setInterpolationWorldTransform(pose);
    }
    body.SeenPoseVersion = transform.PoseVersion();
    body.PushedPosition = transform.GetPosition();
    body.PushedRotation = transform.GetRotation();

    int flags = simulated.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.Mode == BodyMode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.Mode == BodyMode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    simulated.setCollisionFlags(flags);

    if (dynamic) {
        simulated.setDamping(1.0f - std::exp(-std::max(rigidbody->drag, 0.0f)),
                             1.0f - std::exp(-std::max(rigidbody->angularDrag, 0.0f)));
        simulated.setSleepingThresholds(cSleepLinear, cSleepAngular);
        // A move of more than half the body's thickness in one step is swept.
        simulated.setCcdMotionThreshold(0.5f * body.InnerSize);
        simulated.setCcdSweptSphereRadius(0.9f * body.InnerSize);
        const int32_t mask = rigidbody->constraints;
        simulated.setLinearFactor(btVector3((mask & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                            (mask & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                            (mask & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        simulated.setAngularFactor(btVector3((mask & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                             (mask & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                             (mask & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        int bodyFlags = simulated.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!rigidbody->useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        simulated.setFlags(bodyFlags);
        simulated.setGravity(rigidbody->useGravity ? gravity : btVector3(0, 0, 0));
        if (oldMode != BodyMode::Dynamic || fresh) {
            // Turning dynamic: the velocity kept while kinematic (or the scene's start velocity).
            simulated.setLinearVelocity(ToBullet(rigidbody->velocity) * simulated.getLinearFactor());
            simulated.setAngularVelocity(ToBullet(rigidbody->angularVelocity) * simulated.getAngularFactor());
        }
        simulated.forceActivationState(ACTIVE_TAG);
        simulated.setDeactivationTime(0.0f);
    } else {
        simulated.setLinearVelocity(btVector3(0, 0, 0));
        simulated.setAngularVelocity(btVector3(0, 0, 0));
        simulated.setCcdMotionThreshold(0.0f);
        if (body.Mode == BodyMode::Kinematic) simulated.forceActivationState(DISABLE_DEACTIVATION);
    }
}

}  // namespace

void PhysicsWorld::TakeOut(PhysicsBody& body) {
    if (!body.InWorld) return;
    // Bodies resting on this one must notice that it changed or left.
    WakeTouching(state->World, *body.Simulated);
    state->World.removeRigidBody(body.Simulated.get());
    body.InWorld = false;
    body.FiltersStale = false;
}

void PhysicsWorld::Rebuild(PhysicsBody& body) {
    const BodyMode oldMode = body.Mode;
    const bool hadBody = body.Simulated != nullptr;
    TakeOut(body);
    if (!body.Body && body.Colliders.empty()) {
        body.Simulated.reset();
        body.Shape.reset();
        body.Pieces.clear();
        body.PieceOwners.clear();
        return;
    }

    Transform& transform = body.Object->GetTransform();
    const Vec3 scale = transform.GetLossyScale();

    // Shape: the enabled colliders' pieces; with none enabled, all of them (for mass properties
    // only: such a body touches nothing).
    std::vector<ColliderPiece> pieces;
    body.PieceOwners.clear();
    auto collect = [&](bool enabledOnly) {
        for (Collider* collider : body.Colliders) {
            if (enabledOnly && !collider->IsEnabled()) continue;
            for (const ColliderPiece& piece : collider->Pieces(scale)) {
                pieces.push_back(piece);
                body.PieceOwners.push_back(collider);
            }
        }
    };
    collect(true);
    body.Collides = !pieces.empty();
    if (!body.Collides) collect(false);
    if (pieces.empty()) {
        pieces.push_back({ColliderPiece::Kind::Sphere, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), Vec3(cBareBodyRadius)});
        body.PieceOwners.push_back(nullptr);
    }

    // The old shape stays alive until the body has been given the new one.
    auto oldPieces = std::move(body.Pieces);
    auto oldShape = std::move(body.Shape);
    body.Pieces.clear();
    body.InnerSize = InnerSize(pieces.front());
    if (pieces.size() == 1 && IsCentred(pieces.front())) {
        body.Shape = MakePieceShape(pieces.front());
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(pieces.size()));
        for (const ColliderPiece& piece : pieces) {
            body.Pieces.push_back(MakePieceShape(piece));
            compound->addChildShape(btTransform(ToBullet(glm::normalize(piece.Rotation)), ToBullet(piece.Center)),
                                    body.Pieces.back().get());
            body.InnerSize = std::min(body.InnerSize, InnerSize(piece));
        }
        body.Shape = std::move(compound);
    }
    body.BuiltScale = scale;

    body.Mode = ModeOf(body);
    if (!hadBody) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.Shape.get());
        body.Simulated = std::make_unique<btRigidBody>(info);
        body.Simulated->setUserPointer(&body);
    } else {
        body.Simulated->setCollisionShape(body.Shape.get());
    }
    oldShape.reset();
    oldPieces.clear();

    SetMotion(body, oldMode, !hadBody, state->World.getGravity());
    const Collider* material = body.PieceOwners.front();
    body.Simulated->setFriction(material ? material->friction : 0.6f);
    body.Simulated->setRestitution(material ? material->bounciness : 0.0f);
    const auto [group, mask] = FiltersOf(body);
    state->World.addRigidBody(body.Simulated.get(), group, mask);
    body.InWorld = true;
    if (body.Mode == BodyMode::Static) body.Simulated->forceActivationState(ISLAND_SLEEPING);
    state->World.updateSingleAabb(body.Simulated.get());
}

void PhysicsWorld::ChangeMotion(PhysicsBody& body) {
    if (!body.InWorld) {
        Rebuild(body);
        return;
    }
    const BodyMode oldMode = body.Mode;
    body.Mode = ModeOf(body);
    // Between kinematic and dynamic (a Rigidbody's body is never static): the shape stays and
    // the body keeps its place among the world's moving ones.
    if (body.Mode == oldMode) return;
    SetMotion(body, oldMode, false, state->World.getGravity());
    body.FiltersStale = true;
    state->World.updateSingleAabb(body.Simulated.get());
}

void PhysicsWorld::ChangeCollision(PhysicsBody& body) {
    // With one collider the shape is its pieces whether it is on or off; otherwise it changes.
    if (!body.InWorld || body.Colliders.size() != 1) {
        Rebuild(body);
        return;
    }
    const bool collides = body.Colliders.front()->IsEnabled();
    if (collides == body.Collides) return;
    body.Collides = collides;
    body.FiltersStale = true;
    if (body.Mode == BodyMode::Dynamic) {
        // A body that rested on what it now passes through must fall.
        body.Simulated->forceActivationState(ACTIVE_TAG);
        body.Simulated->setDeactivationTime(0.0f);
    }
}

void PhysicsWorld::RefreshFilters(PhysicsBody& body) {
    body.FiltersStale = false;
    btBroadphaseProxy* proxy = body.Simulated->getBroadphaseHandle();
    const auto [group, mask] = FiltersOf(body);
    if (!proxy || (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask)) return;
    WakeTouching(state->World, *body.Simulated);
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    // A new proxy under the new groups: the pairs and contacts of the old one go, the body keeps
    // its place in the step order.
    state->World.refreshBroadphaseProxy(body.Simulated.get());
}

}  // namespace platform
