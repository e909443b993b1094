/*
 * Casts a ray through the Bullet world and reports the nearest collider on a given layer.
 * Physics::Raycast finds the runtime's world and hands over to PhysicsWorld::Raycast, which syncs
 * the transforms and runs Bullet's ray test with a NearestOnLayer callback. The callback filters
 * each reported hit and keeps the best one so far, whose fraction along the ray is then turned
 * into metres.
 */
#include <cmath>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

// Keeps the nearest hit whose collider is on the wanted layer. Bullet names the child of a
// compound shape that was hit by its index (in m_triangleIndex); a single-piece body has none.
class NearestOnLayer final : public btCollisionWorld::RayResultCallback {
public:
    // The layer is a view, not a copy, so its text must outlive the callback; here both last for
    // one cast.
    explicit NearestOnLayer(std::string_view layer) : layer(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bodies whose colliders are all off are in no group.
        return proxy->m_collisionFilterGroup != 0 && RayResultCallback::needsCollision(proxy);
    }

    // Bullet goes on looking only for hits nearer than m_closestHitFraction. A rejected hit
    // returns that fraction unchanged, so the ray keeps its length and a wanted collider behind
    // the rejected one is still found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
        if (!body || !body->Collides || body->Object->IsPendingDestroy()) return m_closestHitFraction;
        // A missing or out-of-range index falls back to piece 0.
        int piece = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        if (piece < 0 || size_t(piece) >= body->PieceOwners.size()) piece = 0;
        Collider* collider = body->PieceOwners[size_t(piece)];
        // An empty layer accepts colliders of every layer.
        if (!collider || (!layer.empty() && collider->layer != layer)) return m_closestHitFraction;

        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        Hit = body;
        HitCollider = collider;
        Normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const PhysicsBody* Hit = nullptr;
    Collider* HitCollider = nullptr;
    btVector3 Normal{0, 0, 0};

private:
    std::string_view layer;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 unitDirection, std::string_view layer,
                                                float maxDistance) {
    Vec3 direction = NormalizedOrZero(unitDirection);
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
    // An infinite length would give no usable end point.
    if (direction == Vec3(0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    SyncTransforms();
    const Vec3 end = origin + direction * maxDistance;
    NearestOnLayer callback(layer);
    state->World.rayTest(ToBullet(origin), ToBullet(end), callback);
    if (!callback.Hit) return std::nullopt;
    RaycastHit hit;
    hit.Object = callback.Hit->Object;
    hit.HitCollider = callback.HitCollider;
    // The fraction runs from 0 at the origin to 1 at the end point: with maxDistance 20, a
    // fraction of 0.25 is 5 metres. This holds because direction was normalised above, even if the
    // caller's was not of unit length.
    hit.Distance = float(callback.m_closestHitFraction) * maxDistance;
    hit.Point = origin + direction * hit.Distance;
    hit.Normal = NormalizedOrZero(FromBullet(callback.Normal));
    return hit;
}

// A program without a physics world gets the same empty result as a ray that meets nothing.
std::optional<RaycastHit> Physics::Raycast(Runtime& runtime, Vec3 origin, Vec3 unitDirection, std::string_view layer,
                                           float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::Find(runtime);
    if (!world) return std::nullopt;
    return world->Raycast(origin, unitDirection, layer, maxDistance);
}

}  // namespace platform
