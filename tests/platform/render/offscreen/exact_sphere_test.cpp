// Spheres drawn as one quad each must still look and hide like the solid they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/offscreen/offscreen_fixture.h"

namespace platform::testing {
namespace {

using ExactSpheres = OffscreenTest;

constexpr const char* Materials = R"("materials": {"Red": {"_Color": [0.9, 0.1, 0.1]}, "Green": {"_Color": [0.1, 0.8, 0.1], "_Shininess": 8}},)";

// Rows and columns of the frame that hold anything but the clear colour.
struct Extent {
    int Left = 1 << 30, Right = -1, Bottom = 1 << 30, Top = -1;
};
Extent DrawnExtent(const PixelImage& frame) {
    Extent e;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            if (Near(frame.At(x, y), ClearColour, 12)) continue;
            e.Left = std::min(e.Left, x), e.Right = std::max(e.Right, x);
            e.Bottom = std::min(e.Bottom, y), e.Top = std::max(e.Top, y);
        }
    }
    return e;
}

TEST_F(ExactSpheres, ASphereIsRoundAndAnUnevenlyScaledOneIsAnEllipsoid) {
    struct Case {
        const char* Scale;
        float WidthOverHeight;
    };
    for (const Case& c : {Case{"[2, 2, 2]", 1.0f}, Case{"[3, 1, 1]", 3.0f}, Case{"[1, 2, 1]", 0.5f}}) {
        SCOPED_TRACE(c.Scale);
        RenderScene scene(FrameWidth, FrameHeight);
        scene.Build(SceneWith(std::string(R"({"name": "Ball", "scale": )") + c.Scale +
                                  R"(, "components": [{"type": "MeshRenderer", "material": "Red"}]})",
                              Materials));
        const Extent e = DrawnExtent(Draw(scene));
        ASSERT_GE(e.Right, 0) << "no ball drawn";
        const float width = static_cast<float>(e.Right - e.Left + 1), height = static_cast<float>(e.Top - e.Bottom + 1);
        EXPECT_NEAR(width / height, c.WidthOverHeight, 0.08f * c.WidthOverHeight);
        // Centred where the object is, whatever the quad it is drawn with.
        EXPECT_NEAR((e.Left + e.Right) * 0.5f, FrameWidth * 0.5f, 2.0f);
        EXPECT_NEAR((e.Bottom + e.Top) * 0.5f, FrameHeight * 0.5f, 2.0f);
    }
}

TEST_F(ExactSpheres, ABoxCutsASphereSunkIntoItAlongItsTop) {
    // Seen from the front and a little above: the box's top at y = 0 hides the lower half.
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(R"({)" + std::string(Materials) + R"("objects": [
        {"name": "Camera", "position": [0, 1, -10], "rotation": [5.7, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [0.1, 0.1, 0.3, 1]}]},
        {"name": "Box", "position": [0, -2, 0], "scale": [6, 4, 6], "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Green"}]},
        {"name": "Ball", "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "material": "Red"}]}]})");
    PixelImage frame = Draw(scene);
    Camera* camera = Camera::Main(scene.GetScene());
    const Vec3 above = camera->WorldToScreenPoint({0.0f, 0.9f, -1.0f});
    const Vec3 below = camera->WorldToScreenPoint({0.0f, -0.6f, -3.0f});  // on the box's front face
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(above.x), static_cast<int>(above.y), IsReddish, "the ball above the box"));
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(below.x), static_cast<int>(below.y), IsGreenish, "the box in front of the ball's lower half"));
    // Just above the top edge the ball shows: a flat quad at the ball's centre would be behind
    // the box's top there, and hidden.
    const Vec3 overEdge = camera->WorldToScreenPoint({0.0f, 0.1f, -1.49f});
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(overEdge.x), static_cast<int>(overEdge.y), IsReddish, "the ball's front just over the edge"));
}

int Apart(Rgba8 a, Rgba8 b) { return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}); }

TEST_F(ExactSpheres, SmoothEdgesBlendOnlyThePixelsOnTheOutlineOverWhatIsBehind) {
    struct Case {
        const char* Behind;
        const char* Objects;
    };
    const char* ball = R"({"name": "Ball", "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "material": "Red"}]})";
    const std::string wall = std::string(R"({"name": "Wall", "position": [0, 0, 4], "scale": [20, 20, 1],
                                            "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Green"}]}, )") + ball;
    for (const Case& c : {Case{"the clear colour", ball}, Case{"a box", wall.c_str()}}) {
        SCOPED_TRACE(c.Behind);
        RenderScene scene(FrameWidth, FrameHeight);
        scene.Build(SceneWith(c.Objects, Materials));
        const RenderEffects saved = renderer->Effects();
        renderer->SetEffects({.Shadows = false, .SmoothEdges = false});
        const PixelImage hard = Draw(scene);
        renderer->SetEffects({.Shadows = false, .SmoothEdges = true});
        const PixelImage smooth = Draw(scene);
        renderer->SetEffects(saved);
        Camera* camera = Camera::Main(scene.GetScene());
        const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
        // The outline's radius on screen, from the hard frame's widest row of the ball's colour.
        const Rgba8 behind = hard.At(2, FrameHeight / 2);
        int left = FrameWidth, right = -1;
        for (int x = 0; x < FrameWidth; ++x) {
            if (!Near(hard.At(x, FrameHeight / 2), behind, 12)) left = std::min(left, x), right = std::max(right, x);
        }
        const float radius = (right - left + 1) * 0.5f;
        int changed = 0, away = 0, holes = 0, outside = 0;
        double share = 0.0;  // how much of the ball's colour the pixels outside the hard outline take
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) {
                if (Near(hard.At(x, y), smooth.At(x, y), 2)) continue;
                ++changed;
                const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y, d = std::hypot(dx, dy);
                // A pixel the hard outline covers is at least half ball, so never what is behind.
                if (!Near(hard.At(x, y), behind, 12) && Near(smooth.At(x, y), behind, 12)) ++holes;
                if (std::abs(d - radius) > 2.0f) ++away;
                if (d > radius + 0.5f && Near(hard.At(x, y), behind, 2)) {
                    // Less than half covered, so nearer what is behind than the ball a little inside.
                    const Rgba8 inside = smooth.At(static_cast<int>(centre.x + dx * (d - 3.0f) / d), static_cast<int>(centre.y + dy * (d - 3.0f) / d));
                    share += static_cast<double>(Apart(smooth.At(x, y), behind)) / std::max(Apart(inside, behind), 1);
                    ++outside;
                }
            }
        }
        EXPECT_GT(changed, static_cast<int>(radius * 3.0f)) << "blended pixels along the outline (" << radius << " px radius)";
        EXPECT_EQ(away, 0) << "pixels changed away from the outline";
        EXPECT_EQ(holes, 0) << "outline pixels left to what is behind";
        ASSERT_GT(outside, static_cast<int>(radius)) << "pixels the blend reaches outside the hard outline";
        EXPECT_LT(share / outside, 0.6) << "the outline's outer pixels are blends of the ball and what is behind it";
    }
}

}  // namespace
}  // namespace platform::testing
