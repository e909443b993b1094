// Registers the physics components with their scene-file fields: Rigidbody, SphereCollider,
// BoxCollider and TubeCollider.
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
