// A headless runtime with a PhysicsWorld, stepped at 60 frames per second with a physics step
// of 1/60 s, and helpers that build bodies in code with their fields set before they come to life.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/tube_collider.h"

namespace platform::testing {

inline constexpr float cFrame = 1.0f / 60.0f;

class PhysicsScene : public ::testing::Test {
protected:
    explicit PhysicsScene(RuntimeOptions options = {}) : runtime(std::move(options)) {
        world = &runtime.AddModule(std::make_unique<PhysicsWorld>());
        runtime.GetTime().SetFixedDeltaTime(cFrame);
        RegisterPhysicsComponents(runtime.Registry());
    }

    Scene& GetScene() { return runtime.GetScene(); }

    SceneObject& Object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = GetScene().CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A static box: a floor, a board or a wall.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, const std::string& layer = "Default") {
        SceneObject& object = Object(name, position);
        auto box = std::make_unique<BoxCollider>();
        box->size = size;
        box->layer = layer;
        object.AddComponent(std::move(box));
        return object;
    }

    // A dynamic sphere with a Rigidbody; adjust the body through the callback before it lives.
    template <class Setup>
    SceneObject& Ball(const std::string& name, Vec3 position, float radius, Setup setup,
                      const std::string& layer = "Ball", SceneObject* parent = nullptr) {
        SceneObject& object = Object(name, position, parent);
        auto body = std::make_unique<Rigidbody>();
        setup(*body);
        object.AddComponent(std::move(body));
        auto sphere = std::make_unique<SphereCollider>();
        sphere->radius = radius;
        sphere->layer = layer;
        object.AddComponent(std::move(sphere));
        return object;
    }
    SceneObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f) {
        return Ball(name, position, radius, [](Rigidbody&) {});
    }

    void Run(float seconds) {
        int frames = int(std::lround(seconds / cFrame));
        for (int i = 0; i < frames; ++i) runtime.Frame(cFrame);
    }

    static Vec3 PositionOf(SceneObject& object) { return object.GetTransform().GetPosition(); }
    static Rigidbody& BodyOf(SceneObject& object) { return *object.GetComponent<Rigidbody>(); }

    Runtime runtime;
    PhysicsWorld* world = nullptr;
};

}  // namespace platform::testing
