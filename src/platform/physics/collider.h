// Collider: the shape by which an object touches others and is hit by rays. A collider on an
// object with a Rigidbody moves with that body; one without is static (it still follows its
// transform if the transform moves). Each collider has one named layer ("Default", "Ball",
// "Tube", ...) that ray casts select by. A disabled collider touches nothing and is never hit,
// while its body keeps moving. Fields are the scene's start values; change them at run time
// through the setters. The enabled flag is reachable only through SetEnabled (the scene file
// still names it "enabled"), so the flag and the simulation cannot disagree.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/collider_piece.h"

namespace platform {

class ComponentRegistry;
class PhysicsWorld;
struct PhysicsBody;

class Collider : public Component {
public:
    ~Collider() override;

    std::string layer = "Default";
    // Bullet combines the values of two touching colliders by multiplying them.
    float friction = 0.6f;
    float bounciness = 0.0f;
    Vec3 center{0.0f};  // in the object's frame, before its scale

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // Applies fields changed after the collider came to life (shape, layer, material).
    void Refresh();

    // The shape's convex pieces for an object of the given world scale.
    virtual std::vector<ColliderPiece> Pieces(Vec3 lossyScale) const = 0;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    void Attach();
    void Detach();

    bool enabled = true;

    PhysicsWorld* world = nullptr;  // set while attached
    PhysicsBody* body = nullptr;
};

}  // namespace platform
