// The touch poll against the engine's real input snapshot: phases, the interface test, pressure
// and the click rule. Two fingers give the phase sequences one finger cannot (an Ended at index 0
// followed by another finger's phase).
#include <limits>

#include "input_scene.h"

namespace kittest {
namespace {

using platform::TouchPhase;

TEST_F(InputScene, ATapRaisesDownUpAndClickWithTheWorldPointOnTheCameraRay) {
    Pointers().PushTouchDown(0, cCentrePixel);
    TouchFrame();
    Pointers().PushTouchUp(0, cCentrePixel);
    TouchFrame();
    ASSERT_EQ(CallNames(), (Names{"down", "up", "click"}));
    // The centre pixel at depth 10 in front of a camera at z = −10 is the origin.
    for (const Call& call : calls) {
        EXPECT_NEAR(call.Position.x, 0.0f, 1e-4f);
        EXPECT_NEAR(call.Position.y, 0.0f, 1e-4f);
        EXPECT_NEAR(call.Position.z, 0.0f, 1e-4f);
    }
}

TEST_F(InputScene, EachPhaseRaisesItsCallback) {
    // Began, Moved, Stationary, Ended, then nothing once the finger is gone.
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"down"}));
    Pointers().PushTouchMove(0, cBoardPixel + Vec2(0.0f, -40.0f));
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"move"}));
    TouchFrame();  // held still: Stationary
    EXPECT_EQ(TakeCallNames(), (Names{"move"}));
    Advance(500);
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"up"}));
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), Names{});
}

TEST_F(InputScene, TheMovesPointFollowsTheFinger) {
    Pointers().PushTouchDown(0, cCentrePixel);
    TouchFrame();
    Pointers().PushTouchMove(0, cBoardPixel);
    TouchFrame();
    ASSERT_EQ(CallNames(), (Names{"down", "move"}));
    EXPECT_NEAR(calls[1].Position.x, 0.0f, 1e-4f);
    EXPECT_LT(calls[1].Position.y, -0.5f);  // below the centre on screen, below the origin in the world
    EXPECT_NEAR(calls[1].Position.z, 0.0f, 1e-4f);
}

TEST_F(InputScene, AnEndedPhaseInTwoConsecutivePollsRaisesOneUp) {
    Pointers().PushTouchDown(0, cBoardPixel);
    Pointers().PushTouchDown(1, cBoardPixel + Vec2(100.0f, 0.0f));
    TouchFrame();
    Advance(500);
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();  // index 0: finger 0 Ended
    Pointers().PushTouchUp(1, cBoardPixel);
    TouchFrame();  // index 0: finger 1 Ended
    EXPECT_EQ(CallNames(), (Names{"down", "up"}));
}

TEST_F(InputScene, AStationaryPhaseRightAfterAnEndedOneRaisesNoMove) {
    Pointers().PushTouchDown(0, cBoardPixel);
    Pointers().PushTouchDown(1, cBoardPixel + Vec2(100.0f, 0.0f));
    TouchFrame();
    Advance(500);
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();  // finger 0 Ended
    EXPECT_EQ(TakeCallNames(), (Names{"down", "up"}));
    TouchFrame();  // finger 1 Stationary after an Ended
    EXPECT_EQ(TakeCallNames(), Names{});
    TouchFrame();  // Stationary after a Stationary
    EXPECT_EQ(TakeCallNames(), (Names{"move"}));
}

TEST_F(InputScene, OnlyTheTouchAtIndexZeroIsRead) {
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushTouchDown(1, cPanelPixel);
    TouchFrame();  // finger 0 Stationary, finger 1 Began: one move, no second down
    Pointers().PushTouchUp(1, cPanelPixel);
    TouchFrame();  // finger 1 Ended is not index 0
    ASSERT_EQ(CallNames(), (Names{"down", "move", "move"}));
    EXPECT_LT(calls[1].Position.y, -0.5f);  // finger 0's point
}

TEST_F(InputScene, ACancelledTouchRaisesNoUpAndKeepsThePressOpen) {
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushTouchCancel(0);
    TouchFrame();
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"down"}));
    // The press never ended, so a touch that begins over the interface is not stopped.
    Pointers().PushTouchDown(0, cPanelPixel);
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"down"}));
}

TEST_F(InputScene, ATouchThatBeginsOverTheInterfaceIsIgnoredUntilItLeavesIt) {
    Pointers().PushTouchDown(0, cPanelPixel);
    TouchFrame();
    Pointers().PushTouchMove(0, cPanelPixel + Vec2(0.0f, 50.0f));
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), Names{});
    // Off the panel: its moves and its end are reported, with no down before them.
    Pointers().PushTouchMove(0, cBoardPixel);
    TouchFrame();
    Advance(500);
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"move", "up"}));
}

TEST_F(InputScene, ATouchThatBeganOnTheBoardIsFollowedOverTheInterface) {
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushTouchMove(0, cPanelPixel);
    TouchFrame();
    TouchFrame();
    Advance(500);
    Pointers().PushTouchUp(0, cPanelPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"down", "move", "move", "up"}));
}

TEST_F(InputScene, WithoutAnEventSystemNothingIsOverTheInterface) {
    runtime.GetScene().Destroy(*runtime.GetScene().Find("/EventSystem"));
    runtime.Frame(1.0f / 60);
    Pointers().PushTouchDown(0, cPanelPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"down"}));
}

TEST_F(InputScene, PressureIsRefreshedEvenOnAFrameTheInterfaceTestStops) {
    Pointers().PushTouchDown(0, cPanelPixel, 0.25f);
    TouchFrame();
    EXPECT_EQ(CallNames(), Names{});
    EXPECT_FLOAT_EQ(helper.Pressure, 0.25f);
    Pointers().PushTouchMove(0, cPanelPixel, 0.75f);
    TouchFrame();
    EXPECT_FLOAT_EQ(helper.Pressure, 0.75f);
    Pointers().PushTouchUp(0, cPanelPixel);
    TouchFrame();
    TouchFrame();  // no touch: the last value stays
    EXPECT_EQ(Pointers().TouchCount(), 0);
    EXPECT_FLOAT_EQ(helper.Pressure, 0.75f);
}

TEST_F(InputScene, APressClicksUpTo100Milliseconds) {
    struct Case {
        int HeldMilliseconds;
        Names Expected;
    };
    const Case cases[] = {
        {0, {"down", "up", "click"}},
        {100, {"down", "up", "click"}},
        {101, {"down", "up"}},
        {5000, {"down", "up"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        Pointers().PushTouchDown(0, cBoardPixel);
        TouchFrame();
        Advance(c.HeldMilliseconds);
        Pointers().PushTouchUp(0, cBoardPixel);
        TouchFrame();
        TouchFrame();  // the finger is gone
        EXPECT_EQ(CallNames(), c.Expected) << c.HeldMilliseconds << " ms";
        EXPECT_EQ(helper.TouchUpTime - helper.TouchDownTime, c.HeldMilliseconds);
    }
}

TEST_F(InputScene, TheClickRuleReadsTheStampsAfterTheUpCallback) {
    // An up handler that moves the down stamp decides whether the click follows.
    helper.OnTouchUp = [this](Vec3 p) {
        calls.push_back({"up", p});
        helper.TouchDownTime = helper.TouchUpTime;
    };
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Advance(3000);
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"down", "up", "click"}));
}

TEST_F(InputScene, ExtremeStampsDoNotOverflowTheClickRule) {
    helper.OnTouchUp = [this](Vec3) { helper.TouchDownTime = std::numeric_limits<int64_t>::min(); };
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"down"}));  // an immense press never clicks
}

TEST_F(InputScene, UnsetCallbacksAreSkipped) {
    helper.OnTouchDown = nullptr;
    helper.OnClick = nullptr;
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushTouchUp(0, cBoardPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"up"}));
    EXPECT_NE(helper.TouchDownTime, 0);  // the stamp is kept even without a callback
}

}  // namespace
}  // namespace kittest
