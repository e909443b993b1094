// What makes depth readable: shadows, an off-centre highlight, glass, the background, smooth edges.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/offscreen/offscreen_fixture.h"

namespace platform::testing {
namespace {

using Look = OffscreenTest;

// Adds the three colour channels, giving 0 to 765. Alpha is left out.
int Brightness(Rgba8 p) { return p.R + p.G + p.B; }

// Restores the renderer's effects when a test is done with them.
class EffectsScope {
public:
    // The old effects are read while the members are set up, before the body applies the new ones.
    // The other way round, the new effects would be saved and nothing restored.
    EffectsScope(Renderer& renderer, RenderEffects effects) : renderer(renderer), saved(renderer.Effects()) { renderer.SetEffects(effects); }
    ~EffectsScope() { renderer.SetEffects(saved); }

private:
    // A reference, so the renderer has to outlive the scope.
    Renderer& renderer;
    RenderEffects saved;
};

// A grey box whose top is the plane y = 0, seen from above and in front, and a white ball on it.
constexpr const char* BallOnBox = R"({
  "materials": {"Grey": {"_Color": [0.6, 0.6, 0.6], "_Shininess": 8}, "White": {"_Color": [0.9, 0.9, 0.9], "_Shininess": 64}},
  "objects": [
    {"name": "Camera", "position": [0, 8, -8], "rotation": [45, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [0.1, 0.1, 0.3, 1]}]},
    {"name": "Box", "position": [0, -0.5, 0], "scale": [8, 1, 8], "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Grey"}]},
    {"name": "Ball", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "material": "White"}]}
  ]})";

TEST_F(Look, ABallOnABoxShadowsTheBoxOnTheSideAwayFromTheLight) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(BallOnBox);
    Camera* camera = Camera::Main(scene.GetScene());
    // The default key light travels right (+x), down and away; just right of the ball, on the box.
    const Vec3 inShadow = camera->WorldToScreenPoint({0.65f, 0.0f, 0.1f});
    // The same depth as the first point but well to the left of the ball, on the side the light
    // comes from. The ball has a radius of 0.5, so the first point, at x = 0.65, is just outside
    // it and shows the box.
    const Vec3 lit = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.1f});
    // Declared outside the blocks so that the images outlive them. Each block ends its effects
    // before the next begins, and the two frames differ in shadows alone.
    PixelImage with, without;
    {
        EffectsScope effects(*renderer, {.Shadows = true, .SmoothEdges = false});
        with = Draw(scene);
    }
    {
        EffectsScope effects(*renderer, {.Shadows = false, .SmoothEdges = false});
        without = Draw(scene);
    }
    const int x = static_cast<int>(inShadow.x), y = static_cast<int>(inShadow.y);
    // Shows first that both points look alike without shadows, so that the darkening checked next
    // can come from nothing but the shadow.
    EXPECT_TRUE(Near(without.At(x, y), without.At(static_cast<int>(lit.x), static_cast<int>(lit.y)), 6)) << "one flat lit top without shadows";
    // Asks for a drop of more than a quarter: a brightness of 400 has to fall below 300. Rounding
    // or a faint tint would not pass.
    EXPECT_LT(Brightness(with.At(x, y)), Brightness(without.At(x, y)) * 3 / 4) << "darker under the shadow";
    EXPECT_TRUE(Near(with.At(static_cast<int>(lit.x), static_cast<int>(lit.y)), without.At(static_cast<int>(lit.x), static_cast<int>(lit.y)), 2))
        << "the rest of the box as it was";
}

TEST_F(Look, TheHighlightSitsTowardsTheLightNotInTheMiddle) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Ball", "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "material": "White"}]})",
                          R"("materials": {"White": {"_Color": [0.7, 0.7, 0.7], "_Shininess": 64}},)"));
    PixelImage frame = Draw(scene);
    Camera* camera = Camera::Main(scene.GetScene());
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The ball is scaled by 3, so its radius is 1.5 units. The distance in pixels between its
    // centre and that point gives a measure that does not depend on the frame size.
    const float radius = camera->WorldToScreenPoint({1.5f, 0, 0}).x - centre.x;
    int bestX = 0, bestY = 0, best = -1;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            // Keeps the first of equally bright pixels, scanning from the bottom row up. Starting
            // at -1 lets even a black pixel count, so a position is always found in a frame that
            // has pixels.
            if (int b = Brightness(frame.At(x, y)); b > best) best = b, bestX = x, bestY = y;
        }
    }
    // The default light comes from the upper left and from the viewer's side.
    EXPECT_LT(bestX, centre.x - radius * 0.15f) << "left of the middle";
    // Rows count from the bottom, so a larger y is higher up. The margin of 0.15 radii rules out a
    // highlight that is merely a pixel or two off the centre.
    EXPECT_GT(bestY, centre.y + radius * 0.15f) << "above the middle";
    EXPECT_LT(std::hypot(bestX - centre.x, bestY - centre.y), radius * 0.9f) << "still on the ball";
}

TEST_F(Look, GlassIsClearFaceOnAndBrightensTowardsItsEdges) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Tube", "scale": [3, 5, 3], "components": [{"type": "MeshRenderer", "mesh": "tube", "material": "Glass"}]})",
                          R"("materials": {"Glass": {"_Color": [0.8, 0.9, 1, 0.1], "_HColor": [1, 1, 1], "_Shininess": 96, "_Fresnel": 0.8}},)"));
    PixelImage frame = Draw(scene);
    Camera* camera = Camera::Main(scene.GetScene());
    // The tube is scaled to a radius of 1.5, so this point is on the front of its wall, where the
    // glass faces the viewer.
    const Vec3 middle = camera->WorldToScreenPoint({0, 0.5f, -1.5f});
    // This one is almost at the left outline: its distance from the tube's axis is √(1.45² +
    // 0.3²), about 1.48, just within the radius, so the wall is seen nearly edge on.
    const Vec3 edge = camera->WorldToScreenPoint({-1.45f, 0.5f, -0.3f});
    const Rgba8 face = frame.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    const Rgba8 rim = frame.At(static_cast<int>(edge.x), static_cast<int>(edge.y));
    // With an alpha of 0.1 the glass tints what is behind it only a little, so the pixel stays
    // within 40 of the clear colour.
    EXPECT_TRUE(Near(face, ClearColour, 40)) << "face on, the background shows through: " << int(face.R) << "," << int(face.G) << "," << int(face.B);
    EXPECT_GT(Brightness(rim), Brightness(face) + 60) << "at a grazing angle the glass is bright";
}

TEST_F(Look, TheBackgroundFadesFromItsTopColourToItsBottomColour) {
    RenderScene scene(FrameWidth, FrameHeight);
    // The scene holds nothing but a camera, so each pixel of the frame is background.
    scene.Build(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
                    "backgroundColor": [0.1, 0.1, 0.1, 1], "backgroundTopColor": [0.5, 0.7, 0.9, 1]}]}]})");
    PixelImage frame = Draw(scene);
    // Row 0 is the bottom of the image and the last row is the top.
    const Rgba8 top = frame.At(FrameWidth / 2, FrameHeight - 1), middle = frame.At(FrameWidth / 2, FrameHeight / 2), bottom = frame.At(FrameWidth / 2, 0);
    // The colours are the scene's values times 255, rounded: 0.5, 0.7 and 0.9 give 128, 179 and
    // 230. Half way to 0.1 they are 0.3, 0.4 and 0.5, which gives 77, 102 and 128.
    EXPECT_TRUE(Near(top, {128, 179, 230, 255}, 4));
    EXPECT_TRUE(Near(bottom, {26, 26, 26, 255}, 4));
    EXPECT_TRUE(Near(middle, {77, 102, 128, 255}, 6)) << "half way between";
    EXPECT_TRUE(Near(frame.At(0, FrameHeight / 2), middle, 1)) << "the same across a row";
}

TEST_F(Look, SmoothEdgesBlendASilhouetteIntoTheBackground) {
    RenderScene scene(FrameWidth, FrameHeight);
    // The box is turned by 20° so that its edges run across the pixel grid. Edges in line with the
    // grid could fall between pixels and leave nothing to blend.
    scene.Build(SceneWith(R"({"name": "Box", "rotation": [0, 0, 20], "scale": [3, 3, 3],
                               "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Green"}]})",
                          R"("materials": {"Green": {"_Color": [0.1, 0.9, 0.1], "_Shininess": 8}},)"));
    // Pixels neither box nor background: only a blended edge makes them.
    auto mixed = [&](const PixelImage& frame) {
        // The box's colour is read from the middle of the frame itself, so the count does not
        // depend on how the light changes the material's colour.
        const Rgba8 inside = frame.At(FrameWidth / 2, FrameHeight / 2);
        int count = 0;
        for (int y = 0; y < frame.Height; ++y) {
            for (int x = 0; x < frame.Width; ++x) {
                const Rgba8 p = frame.At(x, y);
                // A pixel has to differ from both colours by more than 8 to count, which keeps
                // small rounding differences out.
                if (!Near(p, inside, 8) && !Near(p, ClearColour, 8)) ++count;
            }
        }
        return count;
    };
    PixelImage hard, smooth;
    {
        EffectsScope effects(*renderer, {.Shadows = true, .SmoothEdges = false});
        hard = Draw(scene);
    }
    {
        EffectsScope effects(*renderer, {.Shadows = true, .SmoothEdges = true});
        smooth = Draw(scene);
    }
    // A few odd pixels are allowed in the hard frame. The wide gap between the two limits keeps
    // the result clear without fixing an exact count.
    EXPECT_LT(mixed(hard), 10);
    EXPECT_GT(mixed(smooth), 200) << "a tilted square's four edges, each over a hundred pixels long";
}

}  // namespace
}  // namespace platform::testing
