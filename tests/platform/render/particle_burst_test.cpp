/*
 * Runs a particle burst without drawing it and inspects its particle list directly. Activating the
 * object fills the list at once, Step then advances it by sixtieths of a second, and the burst
 * stops playing when its particles have expired. The tests also cover repeatable randomness,
 * replaying and a count below zero.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_burst.h"
#include "platform/render/render_scene.h"

namespace platform {
namespace {

using testing::RenderScene;

// The object starts inactive so that a test chooses the moment the burst begins and can look at it
// before a frame has passed.
constexpr const char* ConfettiScene = R"({"objects": [
  {"name": "Confetti", "active": false, "position": [0, 2, 0],
   "components": [{"type": "ParticleBurst", "count": 40, "lifetime": 1.0, "gravity": [0, -10, 0],
                   "direction": [0, 1, 0], "spreadAngle": 30, "speedMin": 4, "speedMax": 6}]}
]})";

TEST(ParticleBurst, PlaysWhenActivatedThenRisesFallsAndEnds) {
    RenderScene scene;
    scene.Build(ConfettiScene);
    ParticleBurst& burst = scene.Get<ParticleBurst>("/Confetti");
    scene.Step(3);
    EXPECT_FALSE(burst.IsPlaying()) << "an inactive burst stays quiet";

    scene.Find("/Confetti").SetActive(true);
    ASSERT_EQ(burst.Particles().size(), 40u);
    // No frame has run since activation, so each flake is still at the object's height of 2. The
    // slowest upward start is about 4 * cos 30 = 3.5.
    for (const Particle& p : burst.Particles()) {
        EXPECT_NEAR(p.Position.y, 2.0f, 1e-5f);
        EXPECT_GT(p.Velocity.y, 0.0f) << "within 30 degrees of straight up";
    }
    // A tenth of a second later every flake is higher; after half a second they fall.
    scene.Step(6);
    for (const Particle& p : burst.Particles()) EXPECT_GT(p.Position.y, 2.0f);
    scene.Step(24);
    for (const Particle& p : burst.Particles()) EXPECT_LT(p.Velocity.y, 0.0f);
    // Lifetimes are at most 1 s: all gone after it, and they fade before they go.
    scene.Step(20);
    // Fifty frames after activation, about 0.83 s, some flakes have to be left; with an empty list
    // the alpha loop below would have nothing to measure.
    ASSERT_TRUE(burst.IsPlaying());
    float lowestAlpha = 1.0f;
    for (const Particle& p : burst.Particles()) lowestAlpha = std::min(lowestAlpha, p.Alpha());
    EXPECT_LT(lowestAlpha, 1.0f);
    // Brings the total to 62 frames, about 1.03 s, just past the longest lifetime.
    scene.Step(12);
    EXPECT_FALSE(burst.IsPlaying());
}

TEST(ParticleBurst, SameSeedSameBurstAndTheGameRandomIsUntouched) {
    RenderScene first, second;  // both runtimes seeded 1
    first.Build(ConfettiScene);
    second.Build(ConfettiScene);
    first.Find("/Confetti").SetActive(true);
    second.Find("/Confetti").SetActive(true);
    Random untouched(1);
    // A fresh generator with the same seed gives the reference. Equal first numbers show that
    // neither building the scene nor starting the burst took one from the runtime's source.
    EXPECT_EQ(second.Engine().GetRandom().NextUInt(), untouched.NextUInt()) << "the burst drew from the game's random source";
    const auto& a = first.Get<ParticleBurst>("/Confetti").Particles();
    const auto& b = second.Get<ParticleBurst>("/Confetti").Particles();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Velocity, b[i].Velocity);
}

TEST(ParticleBurst, ReplayingRestartsWithAFreshSpread) {
    RenderScene scene;
    scene.Build(ConfettiScene);
    ParticleBurst& burst = scene.Get<ParticleBurst>("/Confetti");
    scene.Find("/Confetti").SetActive(true);
    // Copied by value, because the replay below refills the list it comes from.
    Vec3 firstVelocity = burst.Particles().front().Velocity;
    // Lets the particles age, so that an age of 0 after the replay proves they are new.
    scene.Step(10);
    scene.Find("/Confetti").SetActive(false);
    scene.Find("/Confetti").SetActive(true);
    // Still 40, not 80: a replay replaces the earlier particles. Their velocities differ from the
    // first run, so the random sequence carries on and is not rewound.
    ASSERT_EQ(burst.Particles().size(), 40u);
    EXPECT_EQ(burst.Particles().front().Age, 0.0f);
    EXPECT_NE(burst.Particles().front().Velocity, firstVelocity);
}

TEST(ParticleBurst, NegativeCountEmitsNothing) {
    // A scene file cannot give one (it is refused at load); code can.
    RenderScene scene;
    scene.Build(R"({"objects": [{"name": "C", "active": false, "components": [{"type": "ParticleBurst", "count": 0}]}]})");
    ParticleBurst& burst = scene.Get<ParticleBurst>("/C");
    // Must be set before activation, since that is when the particles are emitted.
    burst.count = -5;
    scene.Find("/C").SetActive(true);
    EXPECT_FALSE(burst.IsPlaying());
}

}  // namespace
}  // namespace platform
