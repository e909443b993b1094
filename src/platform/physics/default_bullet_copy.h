// Benchmarks: the bodies of a PhysicsWorld as they are at one moment, copied into a bare Bullet
// world of Bullet's default collision configuration, to weigh our physics step against Bullet as
// it comes. The copy shares the world's shapes, so it must go before the world changes.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class PhysicsWorld;
struct DefaultBulletWorld;

class DefaultBulletCopy {
public:
    // Copies the bodies in the world's step order and steps once untimed, so that the next step
    // finds its pairs and contacts cached as the world's does; then puts every body back as the
    // world has it.
    DefaultBulletCopy(const PhysicsWorld& world, float dt);
    ~DefaultBulletCopy();
    DefaultBulletCopy(const DefaultBulletCopy&) = delete;
    DefaultBulletCopy& operator=(const DefaultBulletCopy&) = delete;

    void Step(float dt);
    size_t BodyCount() const;

private:
    std::unique_ptr<DefaultBulletWorld> copy;
};

}  // namespace platform
