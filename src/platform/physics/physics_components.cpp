/*
 * Tells the component registry which scene-file fields each physics component has and which member
 * each one fills. The three collider types share ColliderFields for their common fields and then
 * add their own. Most fields bind straight to a member, but the layer goes through ReadLayer,
 * which checks the name against the file's layer list.
 */
#include "platform/physics/physics_components.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/tube_collider.h"

namespace platform {
namespace {

// The layer list must already be among the file's assets when a collider is read; without one, any
// name is accepted.
void ReadLayer(Component& component, const Json& value, const BindContext& context) {
    std::string name;
    ReadValue(value, name, context);
    auto layers = context.File().Assets.Find<PhysicsLayers>(PhysicsLayers::Section);
    if (layers && !layers->Has(name)) {
        std::string known;
        // Quotes and joins the names, so Default and Ball are shown as "Default", "Ball".
        for (const std::string& layer : layers->Names) known += (known.empty() ? "\"" : ", \"") + layer + "\"";
        context.Fail("unknown layer \"" + name + "\" (the scene's physicsLayers are " + known + ")");
    }
    // The cast holds because ColliderFields registers this reader for collider types only.
    static_cast<Collider&>(component).layer = name;
}

// enabled: the collider's private flag, handed over by RegisterPhysicsComponents.
template <class C>
FieldBinder<C>& ColliderFields(ComponentRegistry& registry, const std::string& type, FieldBinder<C>& binder,
                               bool Collider::*enabled) {
    // AddField finds the component by name, so type must be the name the binder was registered
    // under.
    registry.AddField(type, "layer", ReadLayer);
    return binder.Field("enabled", enabled)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Field("center", &Collider::center);
}

}  // namespace

// A pointer to the private flag can be formed here because this function is a friend of Collider;
// the helper can then use it without being one.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // A scene file sets the start values of the flags that the setters guard at run time.
    bool Collider::*const enabled = &Collider::enabled;
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass, Positive<float>())
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("drag", &Rigidbody::drag, NotNegative<float>())
        .Field("angularDrag", &Rigidbody::angularDrag, NotNegative<float>())
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);

    auto sphere = registry.Register<SphereCollider>("SphereCollider");
    // ColliderFields returns the binder it was given, so the type's own fields follow the shared
    // ones.
    ColliderFields(registry, "SphereCollider", sphere, enabled).Field("radius", &SphereCollider::radius, Positive<float>());

    auto box = registry.Register<BoxCollider>("BoxCollider");
    // The size has no check here: BoxCollider::Pieces takes absolute values, so -2 gives the same
    // width as 2.
    ColliderFields(registry, "BoxCollider", box, enabled).Field("size", &BoxCollider::size);

    auto tube = registry.Register<TubeCollider>("TubeCollider");
    // The segments field has no check either, as TubeCollider::Pieces clamps it to 6 to 64.
    ColliderFields(registry, "TubeCollider", tube, enabled)
        .Field("innerRadius", &TubeCollider::innerRadius, Positive<float>())
        .Field("height", &TubeCollider::height, Positive<float>())
        .Field("wallThickness", &TubeCollider::wallThickness, Positive<float>())
        .Field("segments", &TubeCollider::segments);
}

}  // namespace platform
