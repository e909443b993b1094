/*
 * Renders small scenes described as JSON text into an offscreen frame and checks single pixels, or
 * counts of changed pixels, in the image read back. A test builds its own RenderScene, may ask the
 * main camera where a world point lands on the screen, hands the scene and an optional canvas list
 * to Draw, and samples the result with PixelIs, Near or CountInk. The window and renderer are
 * shared by the suite, so only the scene is fresh. Sample positions count y upwards from the
 * bottom row. Draw-call counts are read right after the Draw they describe.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/offscreen/offscreen_fixture.h"

namespace platform::testing {
namespace {

// Ends in a comma because SceneWith pastes it directly before the "objects" key; without the comma
// the scene text would not parse.
constexpr const char* RedMaterial = R"("materials": {"Red": {"_Color": [0.9, 0.1, 0.1, 1], "_HColor": [1, 0.4, 0.4, 1]}},)";

// A plain canvas rectangle; fields not set here keep their defaults. The rect is x, y, width,
// height from the bottom-left, so {5, 5, 30, 20} covers x 5 to 35 and y 5 to 25. The tint's alpha
// sets how much of the picture below shows through.
UiDrawItem Rect(UiRect rect, Color tint) {
    UiDrawItem item;
    item.Kind = UiDrawKind::Rect;
    item.Rect = rect;
    item.Tint = tint;
    return item;
}

using OffscreenRender = OffscreenTest;

TEST_F(OffscreenRender, RedSphereColoursTheCentreAndCornersKeepTheClearColour) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Ball", "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Red"}]})",
                          RedMaterial));
    PixelImage frame = Draw(scene);
    // The size is asserted, not just expected, so that a frame of another size stops the test
    // before pixels are read at positions that assume 270 by 480.
    ASSERT_EQ(frame.Width, FrameWidth);
    ASSERT_EQ(frame.Height, FrameHeight);
    EXPECT_TRUE(PixelIs(frame, FrameWidth / 2, FrameHeight / 2, IsReddish, "red"));
    for (auto [x, y] : {std::pair{0, 0}, {FrameWidth - 1, 0}, {0, FrameHeight - 1}, {FrameWidth - 1, FrameHeight - 1}}) {
        EXPECT_TRUE(Near(frame.At(x, y), ClearColour)) << x << "," << y;
    }
    // Lit, not flat: the light falls from above, so the top of the ball is brighter than its bottom.
    EXPECT_GT(frame.At(FrameWidth / 2, FrameHeight / 2 + 30).R, frame.At(FrameWidth / 2, FrameHeight / 2 - 30).R);
}

// Checks that meshes, canvas items and Camera::WorldToScreenPoint agree on which way y grows. For
// each kind of drawing, one sample is taken where it belongs and one at the mirrored height, which
// has to be empty.
TEST_F(OffscreenRender, ScreenOriginIsBottomLeftForTheWorldAndTheCanvas) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Ball", "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]})",
                          RedMaterial));
    Camera* camera = Camera::Main(scene.GetScene());
    ASSERT_TRUE(camera);
    Vec3 ball = camera->WorldToScreenPoint({0, 2, 0});
    // Keeps the mirrored sample below meaningful: with the ball above y = 280 its mirror image
    // falls below 200, more than 80 pixels away. A ball near the middle row would cover both
    // places and a flipped frame would go unnoticed.
    ASSERT_GT(ball.y, FrameHeight / 2 + 40.0f);
    PixelImage frame = Draw(scene, {Rect({5, 5, 30, 20}, {0, 1, 0, 1})});
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(ball.x), static_cast<int>(ball.y), IsReddish, "red where the camera projects the ball"));
    EXPECT_TRUE(Near(frame.At(static_cast<int>(ball.x), FrameHeight - static_cast<int>(ball.y)), ClearColour)) << "mirrored in y";
    EXPECT_TRUE(PixelIs(frame, 15, 12, IsGreenish, "green at the UI rectangle's bottom-left place"));
    // The rectangle covers y 5 to 25, so a canvas drawn upside down would show green here, at y =
    // 468.
    EXPECT_TRUE(Near(frame.At(15, FrameHeight - 12), ClearColour));
    EXPECT_TRUE(Near(frame.At(40, 12), ClearColour)) << "the rectangle ends at x = 35";
}

TEST_F(OffscreenRender, CanvasDrawsOverTheWorldInListOrder) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Ball", "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "material": "Red"}]})", RedMaterial));
    // The centre is (135, 240). The blue rectangle spans x 115 to 155 and the green one x 135 to
    // 155, so the samples at x = 125, 145 and 105 meet blue alone, green over blue, and the bare
    // ball.
    const float cx = FrameWidth / 2.0f, cy = FrameHeight / 2.0f;
    PixelImage frame = Draw(scene, {Rect({cx - 20, cy - 20, 40, 40}, {0, 0, 1, 1}), Rect({cx, cy - 20, 20, 40}, {0, 1, 0, 1})});
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(cx) - 10, static_cast<int>(cy), IsBluish, "the first rectangle, over the ball"));
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(cx) + 10, static_cast<int>(cy), IsGreenish, "the later rectangle, over the first"));
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(cx) - 30, static_cast<int>(cy), IsReddish, "the ball beside the rectangles"));
    // Half-transparent UI blends with what is under it.
    frame = Draw(scene, {Rect({cx - 20, cy - 20, 40, 40}, {0, 0, 1, 0.5f})});
    // At half opacity about half of the ball's red should remain, with about 128 of blue added. An
    // opaque rectangle would leave red at 0, so the lower bound on red is what proves blending;
    // both bounds are loose because the ball's lit colour is not an exact number.
    Rgba8 blended = frame.At(static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_GT(blended.R, 40);
    EXPECT_GT(blended.B, 100);
}

TEST_F(OffscreenRender, CopiedMaterialChangesOnlyItsOwnRenderer) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Left", "position": [-1.2, 0, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]},
                             {"name": "Right", "position": [1.2, 0, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]})",
                          RedMaterial));
    MeshRenderer& left = scene.Get<MeshRenderer>("/Left");
    // Both balls name the same material, so the colours are written to a copy. Writing through the
    // shared pointer would put the change into the base that the right ball uses.
    auto copy = left.GetSharedMaterial()->Copy();
    copy->SetColor(MaterialColor, {0.1f, 0.8f, 0.1f, 1});
    // The highlight colour is replaced as well, since a reddish highlight kept from the base could
    // tint the lit pixels and upset the green check.
    copy->SetColor(MaterialHighlightColor, {0.1f, 0.8f, 0.1f, 1});
    left.SetMaterial(copy);
    Camera* camera = Camera::Main(scene.GetScene());
    Vec3 l = camera->WorldToScreenPoint({-1.2f, 0, 0}), r = camera->WorldToScreenPoint({1.2f, 0, 0});
    PixelImage frame = Draw(scene);
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(l.x), static_cast<int>(l.y), IsGreenish, "the copy's green"));
    EXPECT_TRUE(PixelIs(frame, static_cast<int>(r.x), static_cast<int>(r.y), IsReddish, "the base's red"));
    // Looks at the stored value too, not just the pixel: the base has to hold exactly the colour
    // read from the scene text.
    EXPECT_EQ(scene.Get<MeshRenderer>("/Right").GetSharedMaterial()->GetColor(MaterialColor), (Color{0.9f, 0.1f, 0.1f, 1}));
}

// The camera stands at z = -10, so the box at z = -3 is nearer than the large ball at z = 0. The
// box is listed first, which means that painting in scene order would leave the ball on top; depth
// has to decide.
TEST_F(OffscreenRender, NearerMeshHidesAFartherOneWhateverTheSceneOrder) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Front", "position": [0, 0, -3], "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Green"}]},
                             {"name": "Back", "scale": [3, 3, 3], "components": [{"type": "MeshRenderer", "material": "Red"}]})",
                          R"("materials": {"Red": {"_Color": [0.9, 0.1, 0.1]}, "Green": {"_Color": [0.1, 0.8, 0.1]}},)"));
    PixelImage frame = Draw(scene);
    EXPECT_TRUE(PixelIs(frame, FrameWidth / 2, FrameHeight / 2, IsGreenish, "the nearer box"));
}

// Two overlapping sprites; the second is farther from the camera, so only sorting puts it on top.
TEST_F(OffscreenRender, SortingLayerThenOrderDecidesWhichSpriteIsOnTop) {
    // One pairing of sprite A (blue, z = 0) with sprite B (green, z = 0.5), and the colour test
    // that the pixel they share must pass.
    struct Case {
        const char* LayerA;
        int OrderA;
        const char* LayerB;
        int OrderB;
        bool (*Expected)(Rgba8);
    };
    // The layer is compared first, then the order within it, then the distance. For example, "UI"
    // with order 0 beats "Default" with order 5, because its layer comes later in the list, while
    // equal layers and equal orders fall back to depth and A wins.
    const Case cases[] = {
        {"Default", 0, "Default", 1, IsGreenish},
        {"Default", 1, "Default", 0, IsBluish},
        {"Default", 5, "UI", 0, IsGreenish},
        {"Front", 0, "Default", 9, IsBluish},
        {"Default", 2, "Default", 2, IsBluish},  // a tie: the nearer one is drawn last
    };
    for (const Case& c : cases) {
        RenderScene scene(FrameWidth, FrameHeight);
        // Pastes its arguments into the JSON unescaped: colour must be the text of an array, and
        // name and layer must not contain quotes.
        auto sprite = [](const char* name, float z, const char* colour, const char* layer, int order) {
            return std::string(R"({"name": ")") + name + R"(", "position": [0, 0, )" + std::to_string(z) +
                   R"(], "components": [{"type": "SpriteRenderer", "shape": "roundedRect", "size": [2, 2], "color": )" + colour +
                   R"(, "sortingLayer": ")" + layer + R"(", "sortingOrder": )" + std::to_string(order) + "}]}";
        };
        // The position in "sortingLayers" gives the rank, so "Front" draws over "Default" and "UI"
        // over both. The names in the cases have to come from this list.
        scene.Build(SceneWith(sprite("A", 0.0f, "[0, 0, 1, 1]", c.LayerA, c.OrderA) + ", " + sprite("B", 0.5f, "[0, 1, 0, 1]", c.LayerB, c.OrderB),
                              R"("sortingLayers": ["Default", "Front", "UI"],)"));
        PixelImage frame = Draw(scene);
        EXPECT_TRUE(PixelIs(frame, FrameWidth / 2, FrameHeight / 2, c.Expected, "the expected sprite"))
            << c.LayerA << " " << c.OrderA << " vs " << c.LayerB << " " << c.OrderB;
    }
}

TEST_F(OffscreenRender, SpriteShapesLeaveTheirCornersEmpty) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Dot", "components": [{"type": "SpriteRenderer", "shape": "circle", "size": [2, 2], "color": [0, 1, 0, 1]}]})"));
    Camera* camera = Camera::Main(scene.GetScene());
    // The circle has radius 1 and this point is about 1.27 from its centre, yet still inside the 2
    // by 2 square around it. A sprite drawn as its full square would colour it.
    Vec3 corner = camera->WorldToScreenPoint({0.9f, 0.9f, 0});
    PixelImage frame = Draw(scene);
    EXPECT_TRUE(PixelIs(frame, FrameWidth / 2, FrameHeight / 2, IsGreenish, "the circle's middle"));
    EXPECT_TRUE(Near(frame.At(static_cast<int>(corner.x), static_cast<int>(corner.y)), ClearColour)) << "outside the circle";
}

// Counts the pixels on one side of the rectangle's border that differ from the clear colour by
// more than 6 in red, green or blue. Each pixel is placed by its centre, hence the added 0.5, so
// it falls either inside or outside and is not counted for both. Alpha plays no part.
int CountInk(const PixelImage& frame, UiRect rect, bool inside) {
    int count = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            bool in = rect.Contains({x + 0.5f, y + 0.5f});
            if (in == inside && !Near(frame.At(x, y), ClearColour, 6)) ++count;
        }
    }
    return count;
}

TEST_F(OffscreenRender, CanvasTextInksInsideItsRectangleOnly) {
    RenderScene scene(FrameWidth, FrameHeight);
    // Only the camera is in the scene, so whatever CountInk finds comes from the label.
    scene.Build(SceneWith(""));
    UiDrawItem label;
    label.Kind = UiDrawKind::Text;
    label.Rect = {40, 300, 190, 50};
    label.Tint = {1, 1, 1, 1};
    label.Text = "LEVEL 7";
    label.FontSize = 36.0f;
    PixelImage frame = Draw(scene, {label});
    EXPECT_GT(CountInk(frame, label.Rect, true), 200);
    EXPECT_EQ(CountInk(frame, label.Rect, false), 0);
}

TEST_F(OffscreenRender, TextMeshInksAroundItsObject) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "Title", "position": [0, 1, 0], "components": [{"type": "TextMesh", "text": "Hi", "characterSize": 1.0, "color": [1, 1, 1, 1]}]})"));
    Camera* camera = Camera::Main(scene.GetScene());
    Vec3 centre = camera->WorldToScreenPoint({0, 1, 0});
    Vec3 corner = camera->WorldToScreenPoint({1.2f, 1.7f, 0});  // beyond the two letters' box
    // Half the size of a box centred on the object, measured in pixels from two projected points.
    // Both points lie at z = 0, facing the camera squarely, so the same half sizes hold to the
    // left and below.
    const float halfW = corner.x - centre.x, halfH = corner.y - centre.y;
    PixelImage frame = Draw(scene);
    UiRect box{centre.x - halfW, centre.y - halfH, 2 * halfW, 2 * halfH};
    EXPECT_GT(CountInk(frame, box, true), 100);
    EXPECT_EQ(CountInk(frame, box, false), 0);
}

// Draws the same scene before, during and after a burst. The ink in a band near the top shows
// whether confetti is there, and the draw-call count shows that like objects are merged.
TEST_F(OffscreenRender, ConfettiDrawsWhilePlayingAndDrawCallsAreBatched) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(R"({"name": "A", "position": [-1, -2, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]},
                             {"name": "B", "position": [0, -2, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]},
                             {"name": "C", "position": [1, -2, 0], "components": [{"type": "MeshRenderer", "material": "Red"}]},
                             {"name": "Card1", "components": [{"type": "SpriteRenderer", "shape": "circle"}]},
                             {"name": "Card2", "components": [{"type": "SpriteRenderer", "shape": "cross"}]},
                             {"name": "Label", "components": [{"type": "TextMesh", "text": "x"}]},
                             {"name": "Confetti", "active": false, "position": [0, 2, 0],
                              "components": [{"type": "ParticleBurst", "count": 200, "speedMin": 0.5, "speedMax": 2, "size": 0.3}]})",
                          RedMaterial));
    PixelImage before = Draw(scene);
    // The expected counts below hold with edge smoothing switched on, and they include no extra
    // call for it.
    ASSERT_TRUE(renderer->Effects().SmoothEdges);
    EXPECT_EQ(renderer->DrawCalls(), 1 + 1) << "the three spheres in one call, one batch of sprites and text";
    Camera* camera = Camera::Main(scene.GetScene());
    Vec3 top = camera->WorldToScreenPoint({0, 3.5f, 0});
    // A full-width band, 240 pixels tall, around the height of y = 3.5. It may reach past the
    // frame's top edge, which does no harm because CountInk visits only pixels of the frame.
    UiRect upper{0, top.y - 120, static_cast<float>(FrameWidth), 240};
    EXPECT_EQ(CountInk(before, upper, true), 0);

    // Activating the object starts the burst; the ten frames that follow, a sixth of a second, let
    // the flakes spread.
    scene.Find("/Confetti").SetActive(true);
    scene.Step(10);
    // The white square sits in the bottom-left corner, well away from the band, so it adds a draw
    // call without adding to the confetti's ink.
    PixelImage during = Draw(scene, {Rect({0, 0, 10, 10}, {1, 1, 1, 1})});
    EXPECT_EQ(renderer->DrawCalls(), 1 + 1 + 1 + 1) << "plus one for the confetti and one for the canvas";
    EXPECT_GT(CountInk(during, upper, true), 300);

    // Another 400 frames are about 6.7 seconds, long enough for the burst to run out.
    scene.Step(400);
    PixelImage after = Draw(scene);
    EXPECT_EQ(CountInk(after, upper, true), 0) << "the burst is over";
}

}  // namespace
}  // namespace platform::testing
