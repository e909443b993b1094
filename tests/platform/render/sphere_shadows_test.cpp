/*
 * Feeds balls and receiving surfaces to AddSphereShadows and checks the quads it adds to a batch.
 * ShadowsOf turns each quad back into a centre, a half width and an opacity, so the tests can
 * speak of shadows and not of vertices. The expected places follow from the constants below: a
 * slab around the origin, and a tube on a stand around x = 20. No renderer or GL context is
 * needed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "platform/render/mesh_builder.h"
#include "platform/render/sphere_shadows.h"

namespace platform {
namespace {

// A box slab 10 wide with its top at y = 0, a tube on a stand (stand top at y = 0, tube floor above
// it) and a key light from above and to the left.
const Mat4 Slab = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, -0.5f, 0)), Vec3(10, 1, 10));
// Scaled first, then moved: the stand spans x 18 to 22 and y -1 to 0.
const Mat4 Stand = glm::scale(glm::translate(Mat4(1.0f), Vec3(20, -0.5f, 0)), Vec3(4, 1, 4));
// Spans y 0 to 3.6, with an outer radius of 0.9.
const Mat4 Tube = glm::scale(glm::translate(Mat4(1.0f), Vec3(20, 1.8f, 0)), Vec3(1.8f, 3.6f, 1.8f));
// Centre height minus half the height, plus the bottom's thickness. The thickness is a share of
// the unit tube, so it grows with the vertical scale of 3.6.
const float TubeFloor = 1.8f - 1.8f + TubeWallThickness * 3.6f;
// The direction the light travels in, not the way to its source: y is negative, and shadows move
// towards +x and +z.
const Vec3 Light = glm::normalize(Vec3(0.5f, -0.8f, 0.3f));

struct Shadow {
    Vec3 Centre;
    float HalfAcross;  // the ellipse's smaller half axis
    float Opacity;
};

// Starts from an empty batch, so whatever it holds afterwards is shadows, six vertices for each.
// An empty result means that no shadow was cast.
std::vector<Shadow> ShadowsOf(const std::vector<ShadowCaster>& casters, const std::vector<ShadowSurface>& surfaces,
                              Vec3 light = Light) {
    QuadBatch batch;
    AddSphereShadows(batch, casters, surfaces, light);
    std::vector<Shadow> shadows;
    const auto& v = batch.Vertices();
    for (size_t q = 0; q + 6 <= v.size(); q += 6) {
        // Corners 0, 1, 2 of the first triangle and 5 (the fourth corner) of the second.
        const Vec3 centre = (v[q].Position + v[q + 2].Position) * 0.5f;
        // Vertices 1 and 5 are the two neighbours of corner 0, so these are half the lengths of
        // the quad's adjacent sides, which are the half axes of the ellipse it carries.
        const float sideA = glm::length(v[q + 1].Position - v[q].Position) * 0.5f;
        const float sideB = glm::length(v[q + 5].Position - v[q].Position) * 0.5f;
        shadows.push_back({centre, std::min(sideA, sideB), v[q].Tint.A});
    }
    return shadows;
}

const std::vector<ShadowSurface> Board{{ShadowSurfaceKind::BoxTop, Slab}};
const std::vector<ShadowSurface> TubeOnStand{{ShadowSurfaceKind::BoxTop, Stand}, {ShadowSurfaceKind::TubeFloor, Tube}};

TEST(SphereShadows, ARestingBallsShadowLiesOnTheBoardJustAwayFromTheLight) {
    auto shadows = ShadowsOf({{{1, 0.5f, 1}, 0.5f}}, Board);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].Centre.y, 0.0f, 0.02f) << "on the board's top, just above it";
    // Along the light from the ball's centre down to the board: 0.5 / 0.8 of the way.
    const Vec3 expected = Vec3(1, 0.5f, 1) + Light * (0.5f / -Light.y);
    // For each unit of drop the light moves 0.5 / 0.8 = 0.625 in x and 0.3 / 0.8 = 0.375 in z.
    // From a height of 0.5 that puts the shadow at x = 1.3125, z = 1.1875.
    EXPECT_NEAR(shadows[0].Centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(shadows[0].Centre.z, expected.z, 1e-3f);
    EXPECT_GT(shadows[0].Opacity, 0.4f);
}

// Each height is compared with the one before it. Even from a height of 4 the shadow moves just
// 2.5 in x, well within the slab's half width of 5, so it does not slip off the edge.
TEST(SphereShadows, HigherBallsCastWiderFainterShadowsFartherAlongTheLight) {
    std::optional<Shadow> lower;
    for (float height : {0.5f, 1.0f, 2.0f, 4.0f}) {
        auto shadows = ShadowsOf({{{0, height, 0}, 0.5f}}, Board);
        ASSERT_EQ(shadows.size(), 1u) << height;
        if (lower) {
            EXPECT_GT(shadows[0].HalfAcross, lower->HalfAcross) << height;
            EXPECT_LT(shadows[0].Opacity, lower->Opacity) << height;
            EXPECT_GT(shadows[0].Centre.x, lower->Centre.x) << "the light travels towards +x; " << height;
        }
        lower = shadows[0];
    }
}

TEST(SphereShadows, EachBallFallsOnTheHighestSurfaceBelowIt) {
    struct Case {
        const char* What;
        Vec3 Centre;
        std::optional<float> Height;  // of the shadow; none: no shadow
    };
    // In the first two cases both the floor and the stand are below the ball, and the higher must
    // win. Beside the tube, the ball at x = 21.6 casts its shadow at 21.85, still short of the
    // stand's edge at 22.
    const Case cases[] = {
        {"in the tube: on its floor, not the stand", {20, TubeFloor + 0.4f, 0}, TubeFloor},
        {"high in the tube: still its floor", {20, 3.0f, 0.2f}, TubeFloor},
        {"beside the tube: on the stand", {21.6f, 0.4f, 0}, 0.0f},
        {"over nothing", {40, 1, 0}, std::nullopt},
        {"under the stand", {20, -2, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto shadows = ShadowsOf({{c.Centre, 0.4f}}, TubeOnStand);
        if (!c.Height) {
            EXPECT_TRUE(shadows.empty()) << c.What;
            continue;
        }
        ASSERT_EQ(shadows.size(), 1u) << c.What;
        EXPECT_NEAR(shadows[0].Centre.y, *c.Height, 0.02f) << c.What;
    }
}

// Followed along the slanted light, the shadow would be 1.25 to the side after a drop of 2, beyond
// the tube's outer radius of 0.9. Inside a tube it is therefore expected straight below the ball.
TEST(SphereShadows, InsideATubeTheShadowStaysUnderTheBallWithinTheFloor) {
    auto shadows = ShadowsOf({{{20.1f, 3.0f, 0}, 0.8f}}, TubeOnStand);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].Centre.x, 20.1f, 1e-4f);
    EXPECT_NEAR(shadows[0].Centre.z, 0.0f, 1e-4f);
    // The limit is the tube's inner radius: the unit radius 0.5 less the wall, times the scale of
    // 1.8.
    EXPECT_LE(shadows[0].HalfAcross, (0.5f - TubeWallThickness) * 1.8f + 1e-4f);
}

TEST(SphereShadows, NoShadowFromALightAtTheHorizonOrOnATiltedSurface) {
    // A level light has no downward part, so following it from the ball does not lead to the
    // board.
    EXPECT_TRUE(ShadowsOf({{{0, 0.5f, 0}, 0.5f}}, Board, {1, 0, 0}).empty());
    // glm::rotate multiplies on the right, so the turn comes before the slab's scale. The box's up
    // axis ends as about (0, 0.94, 3.42), far from vertical.
    const Mat4 tilted = glm::rotate(Slab, glm::radians(20.0f), Vec3(1, 0, 0));
    EXPECT_TRUE(ShadowsOf({{{0, 0.5f, 0}, 0.5f}}, {{ShadowSurfaceKind::BoxTop, tilted}}).empty());
}

}  // namespace
}  // namespace platform
