// Internal to platform/physics: the contact algorithms we use in place of Bullet's defaults.
// Bullet's default configuration sends a sphere against a box through its general convex path
// (GJK), several times the cost of the closed form it also ships, for the same contact; the
// balls meet boxes on the board, its walls and the tube walls at every step.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace platform {

// Registers the closed-form sphere–box algorithm for both orders of the pair; must outlive the
// dispatcher's use.
class ClosedFormContacts {
public:
    explicit ClosedFormContacts(btCollisionDispatcher& dispatcher) {
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }
    ClosedFormContacts(const ClosedFormContacts&) = delete;
    ClosedFormContacts& operator=(const ClosedFormContacts&) = delete;

private:
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
};

}  // namespace platform
