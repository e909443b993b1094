#include "platform/physics/physics_components.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/tube_collider.h"

namespace platform {
namespace {

template <class C>
FieldBinder<C>& ColliderFields(FieldBinder<C>& binder) {
    return binder.Field("enabled", &Collider::enabled)
        .Field("layer", &Collider::layer)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Field("center", &Collider::center);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);

    auto sphere = registry.Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Field("radius", &SphereCollider::radius);

    auto box = registry.Register<BoxCollider>("BoxCollider");
    ColliderFields(box).Field("size", &BoxCollider::size);

    auto tube = registry.Register<TubeCollider>("TubeCollider");
    ColliderFields(tube)
        .Field("innerRadius", &TubeCollider::innerRadius)
        .Field("height", &TubeCollider::height)
        .Field("wallThickness", &TubeCollider::wallThickness)
        .Field("segments", &TubeCollider::segments);
}

}  // namespace platform
