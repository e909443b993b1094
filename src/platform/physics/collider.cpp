/*
 * Joins a collider to the runtime's physics world when it wakes or is enabled and takes it out
 * when it is disabled or destroyed, with the world pointer making a repeated call do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider::~Collider() { Detach(); }

void Collider::OnAwake() { Attach(); }
void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

void Collider::Attach() {
    if (world) return;
    if (PhysicsWorld* found = PhysicsWorld::Find(Engine())) found->Attach(*this);
}

void Collider::Detach() {
    if (world) world->Detach(*this);
}

void Collider::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // A detached collider changes just its flag, as it has no body to update.
    if (world && body) world->ChangeCollision(*body);
}

void Collider::Refresh() {
    if (world && body) world->Rebuild(*body);
}

}  // namespace platform
