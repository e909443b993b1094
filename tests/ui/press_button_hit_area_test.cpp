// Every press-down button of the shipped scene and its dialog templates answers a press anywhere on
// its rectangle: the sinking face does not slide out from under a finger held near its top edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hud_scene.h"
#include "platform/ui/rect_transform.h"
#include "ui/clickable_button.h"
#include "ui/dialog_manager.h"

namespace ballorder::testing {
namespace {

struct PressCase {
    std::string Name;
    std::string Dialog;  // a template cloned through the DialogManager; empty: the scene's finish dialog
    std::string Button;  // path below the dialog's root
    float Height;        // where the finger goes, as a fraction of the button's height from its bottom

    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.Name; }
};

class PressButtonHitAreaTest : public ::testing::TestWithParam<PressCase> {
protected:
    // Brings the case's dialog up and returns its button, face raised.
    ClickableButton& ShowButton(HudScene& scene) {
        const PressCase& c = GetParam();
        platform::SceneObject* dialog = nullptr;
        if (c.Dialog.empty()) {
            dialog = &scene.FinishDialogObject();
            dialog->SetActive(true);
        } else {
            dialog = &DialogManager::Instance->AddDialog(scene.Engine().GetScene().FindTemplate(c.Dialog), nullptr);
        }
        scene.Step(2);
        platform::SceneObject* object = scene.Engine().GetScene().Find(dialog->Path() + "/" + c.Button);
        if (!object) throw std::runtime_error("no button " + c.Button);
        return *object->GetComponent<ClickableButton>();
    }
    platform::Vec2 FingerPoint(ClickableButton& button) {
        const platform::UiRect rect = button.Object().GetComponent<platform::RectTransform>()->ScreenRect();
        return {rect.X + rect.Width / 2, rect.Y + rect.Height * GetParam().Height};
    }
};

TEST_P(PressButtonHitAreaTest, AHoldAnywhereOnTheButtonSinksTheFaceAndTheReleaseClicks) {
    HudScene scene;
    scene.Start();
    ClickableButton& button = ShowButton(scene);
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    const platform::Vec2 finger = FingerPoint(button);

    scene.Engine().GetInput().PushMouseDown(0, finger);
    for (int frame = 0; frame < 30 && button.GetCurrentOffset() > 0.0f; ++frame) {
        scene.Step();
        ASSERT_EQ(button.GetTargetOffset(), 0.0f) << "the face started rising while held, frame " << frame;
    }
    ASSERT_EQ(button.GetCurrentOffset(), 0.0f);
    EXPECT_EQ(clicks, 0) << "holding does not click";
    scene.Engine().GetInput().PushMouseUp(0, finger);
    scene.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_P(PressButtonHitAreaTest, ADownAndUpInOneFrameStillDoesNotClick) {
    HudScene scene;
    scene.Start();
    ClickableButton& button = ShowButton(scene);
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    const platform::Vec2 finger = FingerPoint(button);
    scene.Engine().GetInput().PushMouseDown(0, finger);
    scene.Engine().GetInput().PushMouseUp(0, finger);
    scene.Step(3);
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressButtonHitAreaTest,
    ::testing::Values(PressCase{"NextNearItsTop", "", "Panel/NextButton", 0.97f},
                      PressCase{"NextInTheMiddle", "", "Panel/NextButton", 0.5f},
                      PressCase{"NextNearItsBottom", "", "Panel/NextButton", 0.03f},
                      PressCase{"FailReplayNearItsTop", "FailDialog", "Panel/ReplayButton", 0.97f},
                      PressCase{"AllLevelsReplayNearItsTop", "FinishAllLevelDialog", "Panel/ReplayButton", 0.97f},
                      PressCase{"AllLevelsStoreNearItsTop", "FinishAllLevelDialog", "Panel/StoreButton", 0.97f}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace ballorder::testing
