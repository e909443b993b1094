// The world meets a sphere against a box with Bullet's closed-form algorithm, in either order of
// the pair, and its contact agrees with the one Bullet's general convex path (GJK, EPA when the
// centre is inside) finds for the same placement: resting, just apart, on an edge, on a corner,
// against a side, deep inside, and on a turned box.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <optional>
#include <string>

#include "platform/physics/world_state.h"

namespace platform {
namespace {

constexpr float cRadius = 0.5f;
const btVector3 cHalf(2.0f, 0.5f, 1.5f);
constexpr float cMargin = 0.04f;  // our boxes' margin

// The contact seen from the box: its normal points towards the sphere's centre.
struct Contact {
    btVector3 Normal;
    btVector3 PointOnBox;
    float Distance = 0.0f;  // negative when they overlap
};

struct Meeting {
    std::optional<Contact> Found;
    bool ClosedForm = false;
    bool General = false;
};

Meeting Meet(btCollisionDispatcher& dispatcher, const btCollisionObject& sphere, const btCollisionObject& box,
             bool sphereFirst) {
    const btCollisionObject& first = sphereFirst ? sphere : box;
    const btCollisionObject& second = sphereFirst ? box : sphere;
    btCollisionObjectWrapper a(nullptr, first.getCollisionShape(), &first, first.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, second.getCollisionShape(), &second, second.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    Meeting meeting;
    meeting.ClosedForm = dynamic_cast<btSphereBoxCollisionAlgorithm*>(algorithm) != nullptr;
    meeting.General = dynamic_cast<btConvexConvexAlgorithm*>(algorithm) != nullptr;
    btManifoldResult result(&a, &b);
    btDispatcherInfo info;
    algorithm->processCollision(&a, &b, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() > 0 && manifolds[0]->getNumContacts() > 0) {
        const btPersistentManifold& manifold = *manifolds[0];
        const btManifoldPoint& point = manifold.getContactPoint(0);
        // Bullet's normal points from body 1 to body 0 and is given on body 1's surface.
        const bool boxIsSecond = manifold.getBody1() == &box;
        meeting.Found = Contact{boxIsSecond ? point.m_normalWorldOnB : -point.m_normalWorldOnB,
                                boxIsSecond ? point.getPositionWorldOnB() : point.getPositionWorldOnA(),
                                float(point.getDistance())};
    }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return meeting;
}

struct Placement {
    const char* Name;
    btVector3 Centre;  // the sphere's, in the box's frame
    bool Touching = true;
    btQuaternion BoxTurn = btQuaternion::getIdentity();
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.Name; }

class SphereBoxContact : public ::testing::TestWithParam<Placement> {
protected:
    SphereBoxContact() : sphereShape(cRadius), boxShape(cHalf) {
        boxShape.setMargin(cMargin);
        sphere.setCollisionShape(&sphereShape);
        box.setCollisionShape(&boxShape);
        const btTransform boxPose(GetParam().BoxTurn, btVector3(1.0f, -2.0f, 3.0f));
        box.setWorldTransform(boxPose);
        sphere.setWorldTransform(btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), boxPose * GetParam().Centre));
    }

    PhysicsWorldState ours;   // the world's configuration
    BulletWorld bulletOwn;    // Bullet's default one
    btSphereShape sphereShape;
    btBoxShape boxShape;
    btCollisionObject sphere;
    btCollisionObject box;
};

TEST_P(SphereBoxContact, ClosedFormAgreesWithTheGeneralPath) {
    const Meeting general = Meet(bulletOwn.Dispatcher, sphere, box, true);
    ASSERT_TRUE(general.General);
    ASSERT_EQ(general.Found.has_value(), GetParam().Touching);
    for (bool sphereFirst : {true, false}) {
        SCOPED_TRACE(sphereFirst ? "sphere first" : "box first");
        const Meeting closed = Meet(ours.Dispatcher, sphere, box, sphereFirst);
        EXPECT_TRUE(closed.ClosedForm);
        ASSERT_EQ(closed.Found.has_value(), general.Found.has_value());
        if (!general.Found) continue;
        const Contact& want = *general.Found;
        const Contact& got = *closed.Found;
        EXPECT_NEAR(got.Distance, want.Distance, 1e-3f);
        EXPECT_GT(got.Normal.dot(want.Normal), 0.9995f) << "closed form (" << got.Normal.x() << ", " << got.Normal.y()
                                                       << ", " << got.Normal.z() << ")";
        EXPECT_LT((got.PointOnBox - want.PointOnBox).length(), 2e-3f);
    }
}

const btQuaternion cTurned = btQuaternion(btVector3(0, 1, 0), 0.5f) * btQuaternion(btVector3(0, 0, 1), 0.35f);

INSTANTIATE_TEST_SUITE_P(
    Placements, SphereBoxContact,
    ::testing::Values(Placement{"RestingOnTop", btVector3(0.3f, 0.5f + cRadius - 0.002f, -0.7f)},
                      Placement{"JustAboveWithinTheContactGap", btVector3(-1.0f, 0.5f + cRadius + 0.01f, 0.2f)},
                      Placement{"ClearOfIt", btVector3(0.0f, 0.5f + cRadius + 0.2f, 0.0f), false},
                      Placement{"OnAnEdge", btVector3(2.3f, 0.8f, 0.1f)},
                      Placement{"OnACorner", btVector3(2.25f, 0.75f, 1.75f)},
                      Placement{"AgainstASide", btVector3(2.48f, 0.0f, 1.0f)},
                      Placement{"CentreInsideNearTheTop", btVector3(0.5f, 0.3f, 0.2f)},
                      Placement{"CentreJustUnderTheTop", btVector3(-0.6f, 0.45f, 0.4f)},
                      Placement{"OnATurnedBox", btVector3(0.4f, 0.5f + cRadius - 0.01f, 0.3f), true, cTurned},
                      Placement{"OnATurnedBoxsEdge", btVector3(-2.2f, 0.7f, -0.3f), true, cTurned}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace platform
