/*
 * Simulates a burst of flakes on the CPU. Play seeds the generator, discards any flakes still
 * alive and fills the particle list from the scene fields; Step then moves and ages that list and
 * erases what has expired. OnEnable and OnUpdate drive the two from the component's life cycle,
 * and Step can also be called directly with a chosen time step. The order of random draws in Play
 * decides how a burst looks, so inserting or moving a draw changes the result for a given seed.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/component_registry.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"

namespace platform {
namespace {

const std::vector<Color>& DefaultConfettiColors() {
    static const std::vector<Color> colors = {
        {0.96f, 0.26f, 0.21f, 1.0f}, {1.00f, 0.76f, 0.03f, 1.0f}, {0.30f, 0.69f, 0.31f, 1.0f},
        {0.13f, 0.59f, 0.95f, 1.0f}, {0.61f, 0.15f, 0.69f, 1.0f}, {1.00f, 0.34f, 0.70f, 1.0f},
    };
    return colors;
}

// A unit vector within angle radians of axis, uniform over the spherical cap.
Vec3 RandomInCone(Random& random, Vec3 axis, float angle) {
    Vec3 forward = NormalizedOrZero(axis);
    // A zero axis has no direction to build a frame around, so up is used instead.
    if (forward == Vec3(0.0f)) forward = VecUp;
    // Crossing with a nearly parallel vector gives almost zero length, which cannot be normalised
    // reliably, so a steep axis switches to the right vector.
    Vec3 helper = std::abs(forward.y) < 0.9f ? VecUp : VecRight;
    Vec3 side = glm::normalize(glm::cross(helper, forward));
    Vec3 other = glm::cross(forward, side);
    float cosAngle = std::cos(angle);
    // Equal steps in z cover equal areas of a sphere, which makes the spread uniform; drawing the
    // angle itself evenly would crowd flakes around the axis.
    float z = random.Range(cosAngle, 1.0f);
    float phi = random.Range(0.0f, glm::two_pi<float>());
    // Rounding can push z * z slightly above 1, and the square root of a negative would be NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return forward * z + side * (r * std::cos(phi)) + other * (r * std::sin(phi));
}

}  // namespace

float Particle::Alpha() const {
    if (Lifetime <= 0.0f) return 0.0f;
    float left = 1.0f - Age / Lifetime;
    // At age 2.0 of 2.5, left is 0.2 and alpha 0.8; at age 1.0, left is 0.6 and the product 2.4
    // clamps to 1.
    return std::clamp(left * 4.0f, 0.0f, 1.0f);
}

void ParticleBurst::Play() {
    // Each play draws a fresh, reproducible sequence.
    random.Seed((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32) | plays);
    // The play number forms the low half of the seed, so raising it gives the next burst a
    // different sequence.
    ++plays;
    const std::vector<Color>& palette = colors.empty() ? DefaultConfettiColors() : colors;
    const Vec3 origin = GetTransform().GetPosition();
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    particles.clear();
    // A negative count converted straight to size_t would ask for an enormous reservation.
    particles.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        Particle p;
        p.Position = origin + Vec3(random.Range(-spawnExtent.x, spawnExtent.x), random.Range(-spawnExtent.y, spawnExtent.y),
                                   random.Range(-spawnExtent.z, spawnExtent.z));
        p.Velocity = RandomInCone(random, direction, spread) * random.Range(speedMin, speedMax);
        p.Tint = palette[static_cast<size_t>(random.Range(0, static_cast<int32_t>(palette.size())))];
        p.Lifetime = lifetime * random.Range(0.75f, 1.0f);
        p.Size = size * random.Range(0.7f, 1.3f);
        p.Spin = random.Range(0.0f, glm::two_pi<float>());
        p.SpinSpeed = random.Range(-12.0f, 12.0f);
        // An angle of pi opens the cone to the whole sphere, so the axis can point anywhere.
        p.SpinAxis = RandomInCone(random, VecForward, glm::pi<float>());
        particles.push_back(p);
    }
}

void ParticleBurst::Step(float dt) {
    if (dt <= 0.0f || particles.empty()) return;
    // Clamped so that a long step stops a flake instead of reversing it: drag 1.2 over one second
    // would otherwise give -0.2.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles) {
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        p.Spin += p.SpinSpeed * dt;
        p.Age += dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::OnUpdate() {
    Step(Engine().GetTime().DeltaTime());
}

namespace {
// Every flake is simulated and drawn each frame; the game's confetti uses 180.
constexpr int32_t cMostFlakes = 10000;
}  // namespace

void RegisterParticleBurst(ComponentRegistry& registry) {
    registry.Register<ParticleBurst>("ParticleBurst")
        .Field("count", &ParticleBurst::count, Between<int32_t>(0, cMostFlakes))
        .Field("lifetime", &ParticleBurst::lifetime, NotNegative<float>())
        .Field("speedMin", &ParticleBurst::speedMin)
        .Field("speedMax", &ParticleBurst::speedMax)
        .Field("direction", &ParticleBurst::direction)
        .Field("spreadAngle", &ParticleBurst::spreadAngle)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("drag", &ParticleBurst::drag)
        .Field("size", &ParticleBurst::size)
        .Field("spawnExtent", &ParticleBurst::spawnExtent)
        .Field("colors", &ParticleBurst::colors)
        .Field("playOnEnable", &ParticleBurst::playOnEnable)
        .Field("seed", &ParticleBurst::seed);
}

}  // namespace platform

