// The draw list: back to front by canvas order then hierarchy, group alpha multiplied in, sizes
// in pixels, and nothing for inactive or invisible elements.
#include <gtest/gtest.h>

#include "platform/ui/canvas_draw_list.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_scene.h"

namespace platform {
namespace {

using testing::UiScene;

// Front is declared first but has the higher sortingOrder, so declaration order alone would give
// the wrong result. Three parts must add nothing: Off with its child, since Off is inactive;
// Clear, with zero alpha and an empty text; and Loose, which has no canvas above it. That leaves
// Back, Panel's image, Panel's label, Inner and Badge.
const char* DrawScene = R"([
  {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "Badge", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 0, 0, 1], "sprite": "circle"}]}
  ]},
  {"name": "Base", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "Image", "color": [0, 0, 1, 1]}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "CanvasGroup", "alpha": 0.5},
                                     {"type": "Image", "color": [1, 1, 1, 0.8]},
                                     {"type": "Label", "text": "LEVEL 12", "fontSize": 60, "alignment": "left"}],
     "children": [
       {"name": "Inner", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}
     ]},
    {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}],
     "children": [{"name": "UnderOff", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Clear", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Label", "text": ""}]}
  ]},
  {"name": "Loose", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
])";

TEST(CanvasDrawList, BackToFrontWithGroupAlphaAndPixelSizes) {
    UiScene ui(540, 960);
    ui.Build(DrawScene);
    auto items = CollectCanvasDrawList(ui.GetScene(), ui.Engine().GetScreen());
    ASSERT_EQ(items.size(), 5u);

    EXPECT_EQ(items[0].Kind, UiDrawKind::Rect);  // Back fills the screen
    EXPECT_EQ(items[0].Rect, (UiRect{0, 0, 540, 960}));
    EXPECT_EQ(items[0].Tint, (Color{0, 0, 1, 1}));

    EXPECT_EQ(items[1].Kind, UiDrawKind::Rect);  // Panel's image, faded by its group
    // At this screen size a reference unit is half a pixel, so 400 by 200 becomes 200 by 100.
    // Centred on (270, 480), the corner is at 270 - 100 = 170 and 480 - 50 = 430.
    EXPECT_EQ(items[1].Rect, (UiRect{170, 430, 200, 100}));
    // The image's own alpha of 0.8 times the group's 0.5.
    EXPECT_NEAR(items[1].Tint.A, 0.4f, 1e-6f);

    EXPECT_EQ(items[2].Kind, UiDrawKind::Text);  // its label after its image
    EXPECT_EQ(items[2].Text, "LEVEL 12");
    // Font size is scaled like the rectangles: 60 units become 30 pixels.
    EXPECT_FLOAT_EQ(items[2].FontSize, 30.0f);
    EXPECT_EQ(items[2].Alignment, TextAlignment::Left);
    EXPECT_EQ(items[2].Rect, items[1].Rect);
    // The label sets no colour, so the group's 0.5 is all that fades it.
    EXPECT_NEAR(items[2].Tint.A, 0.5f, 1e-6f);

    EXPECT_EQ(items[3].Rect, (UiRect{245, 455, 50, 50}));  // Inner, inside the group too
    EXPECT_NEAR(items[3].Tint.A, 0.5f, 1e-6f);

    EXPECT_EQ(items[4].Sprite, "circle");  // the higher canvas, declared first, comes last
    EXPECT_EQ(items[4].Tint, (Color{1, 0, 0, 1}));
}

TEST(CanvasDrawList, FollowsActivationScaleAndFadeAtRuntime) {
    UiScene ui(1080, 1920);
    ui.Build(DrawScene);
    // Hiding Panel removes its image, its label and Inner; hiding Front removes Badge; showing Off
    // adds two images. From five items that makes 5 - 3 - 1 + 2 = 3.
    ui.Find("/Base/Panel").SetActive(false);
    ui.Find("/Front").SetActive(false);
    ui.Find("/Base/Off").SetActive(true);
    auto items = CollectCanvasDrawList(ui.GetScene(), ui.Engine().GetScreen());
    ASSERT_EQ(items.size(), 3u);  // Back, Off, UnderOff
    // On this screen a unit is one pixel. Off gives no size and gets 100 by 100, centred on (540,
    // 960), so its corner is at (490, 910).
    EXPECT_EQ(items[1].Rect, (UiRect{490, 910, 100, 100}));

    ui.Find("/Base/Off").GetTransform().SetLocalScale(Vec3(2.0f, 0.5f, 1.0f));
    // Collected again without a step in between, so the list must reflect the scale as it stands
    // now.
    items = CollectCanvasDrawList(ui.GetScene(), ui.Engine().GetScreen());
    // Scaling works about the centre: 100 by 100 becomes 200 by 50, and the corner moves to 540 -
    // 100 = 440 and 960 - 25 = 935.
    EXPECT_EQ(items[1].Rect, (UiRect{440, 935, 200, 50}));
    EXPECT_EQ(items[2].Rect, (UiRect{440, 935, 200, 50}));  // the child scales with its parent
}

}  // namespace
}  // namespace platform
