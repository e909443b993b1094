// From the win to the next level through the pointer, as a player does it: the finish dialog
// comes up, its NEXT face sinks while the mouse holds it, and the release starts the next level.
#include <gtest/gtest.h>

#include <vector>

#include "hud_scene.h"
#include "platform/ui/rect_transform.h"

namespace ballorder::testing {
namespace {

constexpr const char* cNext = "/HUD/FinishDialog/Panel/NextButton";

TEST(FinishDialogFlowTest, HoldingNextSinksItsFaceAndTheReleaseStartsTheNextLevel) {
    HudScene scene;
    scene.StoreLevel(4);
    scene.Start();
    ASSERT_EQ(scene.Title(), "LEVEL 4");
    const double winAt = scene.GameTime();
    scene.PostWin();
    scene.StepUntil(winAt, 2.5);
    scene.Step();  // the dialog's first frame raises its button face
    ASSERT_TRUE(scene.FinishDialogObject().IsActiveSelf());

    auto* face = scene.Find(std::string(cNext) + "/Top").GetComponent<platform::RectTransform>();
    const float raised = face->anchoredPosition.y;
    ASSERT_GT(raised, 0.0f);
    platform::UiRect button = scene.Find(cNext).GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Vec2 middle(button.X + button.Width / 2, button.Y + button.Height / 2);

    scene.Engine().GetInput().PushMouseDown(0, middle);
    std::vector<float> heights{raised};
    for (int frame = 0; frame < 30 && heights.back() > 0.0f; ++frame) {
        scene.Step();
        heights.push_back(face->anchoredPosition.y);
    }
    ASSERT_EQ(heights.back(), 0.0f) << "the face reached the bottom while held";
    for (size_t i = 2; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]) << "frame " << i;
    EXPECT_EQ(scene.StoredLevel(), 4) << "holding does not click";

    scene.Engine().GetInput().PushMouseUp(0, middle);
    scene.Step();  // the click posts "Game.NextLevel"; the reload ends this frame
    EXPECT_EQ(scene.StoredLevel(), 5);
    scene.Step();
    EXPECT_EQ(scene.Title(), "LEVEL 5");
    EXPECT_FALSE(scene.FinishDialogObject().IsActiveSelf());
}

}  // namespace
}  // namespace ballorder::testing
