// Internal to platform/physics: the Bullet objects behind PhysicsWorld and one body per scene
// object. Included by this folder's .cpp files and its tests only, never by a header, so Bullet
// stays private.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/closed_form_contacts.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

enum class BodyMode { Static, Kinematic, Dynamic };

// Everything simulated for one scene object: its Rigidbody (if any), its attached colliders and
// the Bullet body built from them.
struct PhysicsBody {
    SceneObject* Object = nullptr;
    Rigidbody* Body = nullptr;
    std::vector<Collider*> Colliders;  // attach order

    // Declared so that the body goes before its shapes.
    std::vector<std::unique_ptr<btCollisionShape>> Pieces;
    std::unique_ptr<btCollisionShape> Shape;  // a piece itself, or a compound of the pieces
    std::unique_ptr<btRigidBody> Simulated;
    std::vector<Collider*> PieceOwners;  // compound child index → collider
    bool Collides = false;               // some collider enabled
    bool InWorld = false;
    // The collision groups no longer match the body's mode and colliders; brought up to date
    // before the next step or ray cast, so changes made together cost one broadphase update.
    bool FiltersStale = false;
    float InnerSize = 0.0f;  // the thinnest piece's centre-to-surface distance

    BodyMode Mode = BodyMode::Static;
    bool MovedStatic = false;  // a static body that moved once is kinematic from then on
    uint64_t SeenPoseVersion = 0;
    Vec3 PushedPosition{0.0f};
    Quat PushedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 BuiltScale{1.0f};
};

// A Bullet world in Bullet's default collision configuration, with no bodies of its own.
struct BulletWorld {
    BulletWorld() {
        // Static bodies never move their bounds unless we move them (and then we update them).
        World.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
};

// Ours: the default world with closed-form contacts where Bullet has them.
struct PhysicsWorldState : BulletWorld {
    ClosedFormContacts Contacts{Dispatcher};

    std::vector<std::unique_ptr<PhysicsBody>> Bodies;  // attach order: the step order
    std::map<const SceneObject*, PhysicsBody*> ByObject;
};

inline btVector3 ToBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBullet(const btVector3& v) { return Vec3(float(v.x()), float(v.y()), float(v.z())); }
inline btQuaternion ToBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBullet(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

}  // namespace platform
