// ClickableButton frame by frame: the face moves one Step per frame towards its target, and a
// release clicks only when the face is at or below 0.75 × Offset.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/rect_transform.h"
#include "ui/clickable_button.h"

namespace ballorder {
namespace {

enum class Op { Down, Up, Exit, Frame };

// One scripted press on a button. Faces needs one entry for each Frame in Script, since the
// pointer events record no height.
struct ButtonCase {
    std::string Name;
    float Offset;
    float Step;
    std::vector<Op> Script;
    std::vector<float> Faces;  // the face's height after each Frame of the script
    int Clicks;

    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in its
    // messages.
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.Name; }
};

class ClickableButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ClickableButtonTest, FaceAndClicks) {
    const ButtonCase& c = GetParam();
    platform::Runtime runtime;
    platform::SceneObject& object = runtime.GetScene().CreateObject("Button");
    platform::SceneObject& top = runtime.GetScene().CreateObject("Top", &object);
    auto& face = top.AddComponent<platform::RectTransform>();
    // The -99 is a height the button has to overwrite, and the 7 an x it has to leave alone.
    face.anchoredPosition = {7.0f, -99.0f};
    auto& button = object.AddComponent<ClickableButton>();
    button.Offset = c.Offset;
    button.Step = c.Step;
    button.ButtonTop = &face;
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });

    runtime.Frame(1.0f / 60);  // first frame: the face is raised to Offset, x kept
    // The heights in the cases count from this resting position, so a wrong start ends the test
    // before the script runs.
    ASSERT_EQ(face.anchoredPosition, platform::Vec2(7.0f, c.Offset));

    std::vector<float> faces;
    const platform::PointerEvent event;
    for (Op op : c.Script) {
        switch (op) {
            case Op::Down: button.OnPointerDown(event); break;
            case Op::Up: button.OnPointerUp(event); break;
            case Op::Exit: button.OnPointerExit(event); break;
            // Heights are recorded here only, so a Down and an Up with no Frame between them reach
            // the button without the face having moved.
            case Op::Frame:
                runtime.Frame(1.0f / 60);
                faces.push_back(face.anchoredPosition.y);
                EXPECT_EQ(face.anchoredPosition.x, 7.0f);
                EXPECT_EQ(button.GetCurrentOffset(), face.anchoredPosition.y);
                break;
        }
    }
    // Exact comparison of floats holds because the offsets and steps used, 4.5 included, and their
    // sums are exact in binary.
    EXPECT_EQ(faces, c.Faces);
    EXPECT_EQ(clicks, c.Clicks);
}

constexpr Op D = Op::Down, U = Op::Up, X = Op::Exit, F = Op::Frame;

// An Offset of 20 puts the click limit at 15. With Step 2, three held frames bring the face to 14
// and the release clicks, while two stop at 16 and it does not; Step 5 reaches 15, which still
// counts, and 4.5 reaches 15.5, which does not. The last step is cut short at the target: from 10
// by 3 the face goes 7, 4, 1, 0. After an Exit the face rises, and its height at the Up decides:
// 12 clicks, 16 does not.
INSTANTIATE_TEST_SUITE_P(
    Presses, ClickableButtonTest,
    ::testing::Values(
        ButtonCase{"ReleaseAfterThreeStepsClicks", 20, 2, {D, F, F, F, U, F, F, F, F}, {18, 16, 14, 16, 18, 20, 20}, 1},
        ButtonCase{"ReleaseAfterTwoStepsDoesNot", 20, 2, {D, F, F, U, F, F, F}, {18, 16, 18, 20, 20}, 0},
        ButtonCase{"ReleaseAtExactlyThreeQuartersClicks", 20, 5, {D, F, U, F}, {15, 20}, 1},
        ButtonCase{"ReleaseJustAboveThreeQuartersDoesNot", 20, 4.5f, {D, F, U, F}, {15.5f, 20}, 0},
        ButtonCase{"LastStepLandsOnTheTargetAndHeldToZeroClicks", 10, 3, {D, F, F, F, F, F, U, F, F, F, F, F},
                   {7, 4, 1, 0, 0, 3, 6, 9, 10, 10}, 1},
        ButtonCase{"NegativeStepLandsInOneFrame", 20, -5, {D, F, F, U, F, F}, {0, 0, 20, 20}, 1},
        ButtonCase{"ExitRisesWithoutClickAndALowUpStillClicks", 20, 2, {D, F, F, F, F, F, X, F, U, F},
                   {18, 16, 14, 12, 10, 12, 14}, 1},
        ButtonCase{"ExitThenUpAfterRisingPastThreeQuartersDoesNot", 20, 2, {D, F, F, F, F, F, X, F, F, F, U, F},
                   {18, 16, 14, 12, 10, 12, 14, 16, 18}, 0},
        ButtonCase{"DownAndUpInOneFrameDoesNotClick", 20, 2, {D, U, F, F}, {20, 20}, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace ballorder
