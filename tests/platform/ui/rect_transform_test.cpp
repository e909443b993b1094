// Layout of rectangles from anchors, pivot, anchored position and size, on two screen sizes, and
// the screen-to-local conversion the finger pointer uses.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scene.h"

namespace platform {
namespace {

using testing::UiScene;

// A canvas matching width, a 540-wide panel anchored to the top edge, and children laid out in it.
const char* LayoutScene = R"([
  {"name": "UI", "components": [{"type": "Canvas", "matchWidthOrHeight": 0}], "children": [
    {"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
    {"name": "Inset", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -100]}]},
    {"name": "Centre", "components": [{"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [50, -20]}]},
    {"name": "BottomLeft", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 60], "anchoredPosition": [10, 20]}]},
    {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [540, 400]}],
     "children": [
       {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [100, 0]}]},
       {"name": "Half", "scale": [0.5, 0.5, 1], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}]}
     ]},
    {"name": "Plain", "children": [
       {"name": "InPlain", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]}]}
    ]}
  ]}
])";

struct LayoutCase {
    const char* Path;
    int Width, Height;
    UiRect Expected;
};

TEST(RectTransformLayout, ScreenRectsFollowAnchorsPivotAndSizeOnTwoScreens) {
    // 540 x 960 is half the reference (scale 0.5); 1080 x 2400 matches width (scale 1), taller.
    const LayoutCase cases[] = {
        {"/UI/Full", 540, 960, {0, 0, 540, 960}},
        {"/UI/Full", 1080, 2400, {0, 0, 1080, 2400}},
        {"/UI/Inset", 540, 960, {10, 25, 520, 910}},
        {"/UI/Inset", 1080, 2400, {20, 50, 1040, 2300}},
        {"/UI/Centre", 540, 960, {270 - 50 + 25, 480 - 25 - 10, 100, 50}},
        {"/UI/Centre", 1080, 2400, {540 - 100 + 50, 1200 - 50 - 20, 200, 100}},
        {"/UI/BottomLeft", 540, 960, {5, 10, 50, 30}},
        {"/UI/BottomLeft", 1080, 2400, {10, 20, 100, 60}},
        {"/UI/Top", 540, 960, {135, 760, 270, 200}},
        {"/UI/Top", 1080, 2400, {270, 2000, 540, 400}},
        {"/UI/Top/Right", 540, 960, {355, 760, 50, 200}},
        {"/UI/Top/Right", 1080, 2400, {710, 2000, 100, 400}},
        // Scaled about its pivot, the centre of Top.
        {"/UI/Top/Half", 540, 960, {270 - 25, 860 - 25, 50, 50}},
        {"/UI/Top/Half", 1080, 2400, {540 - 50, 2200 - 50, 100, 100}},
        // An object without a RectTransform fills its parent.
        {"/UI/Plain/InPlain", 1080, 2400, {0, 0, 10, 10}},
    };
    for (const LayoutCase& c : cases) {
        UiScene ui(c.Width, c.Height);
        ui.Build(LayoutScene);
        UiRect r = ui.Find(c.Path).GetComponent<RectTransform>()->ScreenRect();
        SCOPED_TRACE(std::string(c.Path) + " at " + std::to_string(c.Width) + "x" + std::to_string(c.Height));
        EXPECT_NEAR(r.X, c.Expected.X, 1e-3f);
        EXPECT_NEAR(r.Y, c.Expected.Y, 1e-3f);
        EXPECT_NEAR(r.Width, c.Expected.Width, 1e-3f);
        EXPECT_NEAR(r.Height, c.Expected.Height, 1e-3f);
    }
}

TEST(CanvasScale, MatchBlendsWidthAndHeightInLogSpace) {
    Canvas canvas;
    Screen wide{2160, 1920};  // width ratio 2, height ratio 1
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(wide), 2.0f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(wide), 1.0f);
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.ScaleFactor(wide), std::sqrt(2.0f), 1e-5f);
    // An empty screen (a minimised window) must not divide by zero or give a zero scale.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(Screen{0, 0}), 1.0f);
}

TEST(RectTransformLocalPoint, ScreenPointMapsIntoTheRectangleAroundItsPivot) {
    UiScene ui(540, 960);
    ui.Build(LayoutScene);
    const RectTransform& top = *ui.Find("/UI/Top").GetComponent<RectTransform>();
    // Top's pivot (its top centre) is at screen (270, 960); one screen pixel is two units.
    Vec2 local{7.0f, 7.0f};
    ASSERT_TRUE(top.ScreenPointToLocalPoint({270.0f, 960.0f}, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    ASSERT_TRUE(top.ScreenPointToLocalPoint({300.0f, 860.0f}, local));
    EXPECT_NEAR(local.x, 60.0f, 1e-3f);
    EXPECT_NEAR(local.y, -200.0f, 1e-3f);

    // The round trip the finger pointer makes: a child anchored at the pivot lands under the point.
    const RectTransform& half = *ui.Find("/UI/Top/Half").GetComponent<RectTransform>();
    Vec2 centreLocal;
    UiRect halfRect = half.ScreenRect();
    ASSERT_TRUE(top.ScreenPointToLocalPoint({halfRect.X + halfRect.Width / 2, halfRect.Y + halfRect.Height / 2}, centreLocal));
    EXPECT_NEAR(centreLocal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centreLocal.y, -200.0f, 1e-3f);  // Half sits at Top's centre, 200 units below its top edge
}

TEST(RectTransformLocalPoint, ZeroScaleFailsAndLeavesThePointAlone) {
    UiScene ui(540, 960);
    ui.Build(LayoutScene);
    SceneObject& half = ui.Find("/UI/Top/Half");
    half.GetTransform().SetLocalScale(Vec3(0.0f));
    Vec2 local{3.0f, 4.0f};
    EXPECT_FALSE(half.GetComponent<RectTransform>()->ScreenPointToLocalPoint({100.0f, 100.0f}, local));
    EXPECT_EQ(local, Vec2(3.0f, 4.0f));
}

TEST(RectTransformLayout, RotationTurnsTheBoundsAboutThePivot) {
    UiScene ui(1080, 1920);
    ui.Build(LayoutScene);
    SceneObject& centre = ui.Find("/UI/Centre");
    centre.GetTransform().SetLocalRotation(EulerToQuat({0.0f, 0.0f, 90.0f}));
    UiRect r = centre.GetComponent<RectTransform>()->ScreenRect();
    // 200 x 100 turned a quarter: 100 x 200 around the same pivot (590, 940).
    EXPECT_NEAR(r.Width, 100.0f, 1e-3f);
    EXPECT_NEAR(r.Height, 200.0f, 1e-3f);
    EXPECT_NEAR(r.X + r.Width / 2, 590.0f, 1e-3f);
    EXPECT_NEAR(r.Y + r.Height / 2, 940.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
