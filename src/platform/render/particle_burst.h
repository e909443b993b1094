// ParticleBurst: a one-shot burst of confetti. Play() emits `count` small coloured flakes at the
// object's world position (spread over `spawnExtent`), flying out within `spreadAngle` degrees of
// `direction` and falling under `gravity`; each flake lives `lifetime` seconds, fading out over
// the last quarter. The burst plays when its object becomes active (playOnEnable) and is simulated
// in world space once per frame with the frame's game time, headless or not; the renderer draws
// the live flakes. Its random source is its own, so a burst never changes the game's sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace platform {

class ComponentRegistry;

struct Particle {
    Vec3 Position{0.0f};
    Vec3 Velocity{0.0f};
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    float Age = 0.0f;       // seconds
    float Lifetime = 1.0f;  // seconds
    float Size = 0.1f;      // world units
    float Spin = 0.0f;      // radians
    float SpinSpeed = 0.0f; // radians per second
    Vec3 SpinAxis{0.0f, 0.0f, 1.0f};

    // 1 until the last quarter of its life, then down to 0.
    float Alpha() const;
};

class ParticleBurst : public Component {
public:
    // Scene fields.
    int32_t count = 120;
    float lifetime = 2.5f;
    float speedMin = 5.0f;
    float speedMax = 11.0f;
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadAngle = 35.0f;  // degrees from direction
    Vec3 gravity{0.0f, -9.8f, 0.0f};
    float drag = 1.2f;  // fraction of velocity lost per second, so flakes flutter down
    float size = 0.18f;
    Vec3 spawnExtent{0.5f, 0.0f, 0.0f};
    std::vector<Color> colors;  // empty: a festive default palette
    bool playOnEnable = true;
    int32_t seed = 1;

    void Play();
    void Stop() { particles.clear(); }
    // Advances the flakes by dt seconds and drops those past their lifetime.
    void Step(float dt);
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<Particle> particles;
    Random random;
    uint32_t plays = 0;
};

void RegisterParticleBurst(ComponentRegistry& registry);

}  // namespace platform
