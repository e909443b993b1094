// Pointer events reach the topmost raycast target under the pointer, up returns to the pressed
// element, exit follows the hover, and the over-interface test answers per finger and for the
// mouse. Screen 540 x 960, so one pixel is two reference units.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recorder.h"
#include "platform/ui/ui_scene.h"

namespace platform {
namespace {

using testing::Recorder;
using testing::UiScene;
using Names = std::vector<std::string>;

// Panel (170..370, 380..580) holds Front (195..245, 455..505); Caption, a later sibling over the
// panel's right half, is a label that is no raycast target. Cover (345..445, 555..655) sits on a
// canvas of higher order declared first. Ghost (245..295, 155..205) lets pointers through; Hidden
// (245..295, 755..805) is inactive.
const char* PointerScene = R"([
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [250, 250], "sizeDelta": [200, 200]},
                                     {"type": "Image"}, {"type": "Recorder"}]}
  ]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Recorder"}],
     "children": [
       {"name": "Front", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [100, 100]},
                                        {"type": "Image"}, {"type": "Recorder"}]}
     ]},
    {"name": "Caption", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [200, 200]},
                                       {"type": "Label", "text": "hi"}]},
    {"name": "Ghost", "components": [{"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [100, 100]},
                                     {"type": "CanvasGroup", "blocksRaycasts": false}, {"type": "Image"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [100, 100]},
                                                       {"type": "Image"}]}
  ]},
  {"name": "Events", "components": [{"type": "EventSystem"}]}
])";

const Vec2 OnFront{220, 480}, OnPanelOnly{300, 420}, OnCaption{320, 480}, OnCoverOverPanel{360, 570};
const Vec2 OnGhost{270, 180}, OnHidden{270, 780}, Empty{50, 900};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Log().clear();
        Recorder::Register(ui.Engine().Registry());
        ui.Build(PointerScene);
        ui.Step();
    }
    void Tap(Vec2 at, int finger = 0) {
        ui.GetInput().PushTouchDown(finger, at);
        ui.Step();
        ui.GetInput().PushTouchUp(finger, at);
        ui.Step();
    }
    EventSystem& System() { return *EventSystem::Find(ui.GetScene()); }

    UiScene ui{540, 960};
};

TEST_F(EventSystemTest, PressGoesToTheTopmostTargetOnly) {
    struct Case {
        Vec2 At;
        Names Down;
    } cases[] = {
        {OnFront, {"Front"}},                // the child over its parent
        {OnPanelOnly, {"Panel"}},
        {OnCaption, {"Panel"}},              // a label that is no raycast target lets the press through
        {OnCoverOverPanel, {"Cover"}},       // a higher canvas order wins over scene order
        {OnGhost, {}},
        {OnHidden, {}},
        {Empty, {}},
    };
    for (const Case& c : cases) {
        Recorder::Log().clear();
        Tap(c.At);
        SCOPED_TRACE(::testing::Message() << "at " << c.At.x << "," << c.At.y);
        EXPECT_EQ(Recorder::Of("down"), c.Down);
        EXPECT_EQ(Recorder::Of("up"), c.Down);
        EXPECT_EQ(Recorder::Of("click"), c.Down);
    }
}

TEST_F(EventSystemTest, UpReturnsToThePressedElementButClicksOnlyOverIt) {
    ui.GetInput().PushTouchDown(0, OnFront);
    ui.Step();
    ui.GetInput().PushTouchMove(0, Empty);
    ui.Step();
    // Leaving Front and Panel for nothing exits both, deepest first, while still pressed.
    EXPECT_EQ(Recorder::Of("exit"), (Names{"Front", "Panel"}));
    EXPECT_TRUE(Recorder::Of("up").empty());
    ui.GetInput().PushTouchUp(0, Empty);
    ui.Step();
    EXPECT_EQ(Recorder::Of("down"), Names{"Front"});
    EXPECT_EQ(Recorder::Of("up"), Names{"Front"});
    EXPECT_TRUE(Recorder::Of("click").empty());
}

TEST_F(EventSystemTest, LiftedFingerExitsWhatItHovered) {
    Tap(OnFront);
    EXPECT_EQ(Recorder::Log(), (Names{"Panel:enter", "Front:enter", "Front:down", "Front:up", "Front:click",
                                      "Front:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, MouseHoverExitsOnlyWhatItLeaves) {
    ui.GetInput().PushMouseMove(OnFront);
    ui.Step();
    Recorder::Log().clear();
    // From the child to the bare parent: the child is left, the parent is not.
    ui.GetInput().PushMouseMove(OnPanelOnly);
    ui.Step();
    EXPECT_EQ(Recorder::Log(), Names{"Front:exit"});
    ui.Step();  // staying put sends nothing
    EXPECT_EQ(Recorder::Log(), Names{"Front:exit"});
    ui.GetInput().PushMouseMove(Empty);
    ui.Step();
    EXPECT_EQ(Recorder::Log(), (Names{"Front:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, HoverChangesOnlyWhenThePointerMoves) {
    // Front moves away from under a pointer that stays put: it stays hovered until the pointer
    // moves, for the mouse and for a held finger alike.
    RectTransform& front = *ui.GetScene().Find("UI/Panel/Front")->GetComponent<RectTransform>();
    const Vec2 frontAt = front.anchoredPosition;
    const Vec2 nudge{1.0f, 0.0f};
    struct Pointer {
        const char* Name;
        std::function<void(Input&, Vec2)> Move;
    } const kinds[] = {
        {"mouse", [](Input& input, Vec2 at) { input.PushMouseMove(at); }},
        {"finger", [](Input& input, Vec2 at) { input.PushTouchMove(0, at); }},
    };
    for (const Pointer& pointer : kinds) {
        SCOPED_TRACE(pointer.Name);
        front.anchoredPosition = frontAt;
        if (std::string(pointer.Name) == "finger") {
            ui.GetInput().PushTouchDown(0, OnFront);
        } else {
            pointer.Move(ui.GetInput(), OnFront);
        }
        ui.Step();
        ASSERT_EQ(Recorder::Of("enter"), (Names{"Panel", "Front"}));
        Recorder::Log().clear();

        front.anchoredPosition = frontAt + Vec2(0.0f, 150.0f);
        ui.Step(3);
        EXPECT_TRUE(Recorder::Of("exit").empty());
        pointer.Move(ui.GetInput(), OnFront + nudge);
        ui.Step();
        EXPECT_EQ(Recorder::Of("exit"), Names{"Front"});

        if (std::string(pointer.Name) == "finger") ui.GetInput().PushTouchUp(0, OnFront + nudge);
        ui.GetInput().PushMouseMove(Empty);
        ui.Step(2);
        Recorder::Log().clear();
    }
}

TEST_F(EventSystemTest, MouseClickNeedsPressAndReleaseOverTheSameElement) {
    ui.GetInput().PushMouseMove(OnFront);
    ui.GetInput().PushMouseDown(0, OnFront);
    ui.Step();
    ui.GetInput().PushMouseMove(OnPanelOnly);
    ui.GetInput().PushMouseUp(0, OnPanelOnly);
    ui.Step();
    EXPECT_EQ(Recorder::Of("up"), Names{"Front"});
    EXPECT_TRUE(Recorder::Of("click").empty());

    Recorder::Log().clear();
    ui.GetInput().PushMouseDown(0, OnPanelOnly);
    ui.GetInput().PushMouseUp(0, OnPanelOnly);
    ui.Step();  // down and up in one frame: both, then the click
    EXPECT_EQ(Recorder::Log(), (Names{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(EventSystemTest, CancelledTouchReleasesWithoutClick) {
    ui.GetInput().PushTouchDown(0, OnFront);
    ui.Step();
    ui.GetInput().PushTouchCancel(0);
    ui.Step();
    EXPECT_EQ(Recorder::Of("up"), Names{"Front"});
    EXPECT_TRUE(Recorder::Of("click").empty());
    EXPECT_EQ(Recorder::Of("exit"), (Names{"Front", "Panel"}));
}

TEST_F(EventSystemTest, PointerOverInterfaceAnswersPerFingerAndForTheMouse) {
    ui.GetInput().PushTouchDown(3, OnFront);
    ui.GetInput().PushTouchDown(4, OnCaption);
    ui.GetInput().PushTouchDown(5, OnGhost);
    ui.GetInput().PushTouchDown(6, Empty);
    ui.GetInput().PushMouseMove(OnCoverOverPanel);
    ui.Step();
    EventSystem& system = System();
    EXPECT_TRUE(system.IsPointerOverInterface(3));
    EXPECT_TRUE(system.IsPointerOverInterface(4));   // the panel under the label
    EXPECT_FALSE(system.IsPointerOverInterface(5));  // a group that lets pointers through
    EXPECT_FALSE(system.IsPointerOverInterface(6));
    EXPECT_FALSE(system.IsPointerOverInterface(9));  // no such finger
    EXPECT_TRUE(system.IsPointerOverInterface(MousePointerId));

    ui.GetInput().PushMouseMove(OnHidden);
    ui.Step();
    EXPECT_FALSE(system.IsPointerOverInterface(MousePointerId));
    // The answer follows the layout now, not the one of the last event dispatch.
    ui.Find("/UI/Hidden").SetActive(true);
    EXPECT_TRUE(system.IsPointerOverInterface(MousePointerId));
}

TEST_F(EventSystemTest, NoEventSystemWhenItsObjectIsInactive) {
    ui.Find("/Events").SetActive(false);
    EXPECT_EQ(EventSystem::Find(ui.GetScene()), nullptr);
    Tap(OnFront);
    EXPECT_TRUE(Recorder::Log().empty());
}

TEST_F(EventSystemTest, ElementDestroyedWhilePressedGetsNothingMore) {
    ui.GetInput().PushTouchDown(0, OnFront);
    ui.Step();
    ui.GetScene().Destroy(ui.Find("/UI/Panel"));
    ui.Step();  // freed at the end of this frame
    ui.GetInput().PushTouchUp(0, OnFront);
    ui.Step();
    EXPECT_EQ(Recorder::Of("down"), Names{"Front"});
    EXPECT_TRUE(Recorder::Of("up").empty());
}

}  // namespace
}  // namespace platform
