// The mouse poll, and what both polls do without a main camera.
#include "input_scene.h"

namespace kittest {
namespace {

// Feeds mouse events to the runtime's input, runs a frame and polls InputHelper, then compares the
// callbacks recorded by InputScene. The manual clock stands still unless a test advances it, so a
// press lasts 0 ms by default and its release also clicks.
TEST_F(InputScene, APressAndReleaseInOneFrameRaiseDownThenUpThenClick) {
    Pointers().PushMouseDown(0, cBoardPixel);
    Pointers().PushMouseUp(0, cBoardPixel);
    MouseFrame();
    EXPECT_EQ(CallNames(), (Names{"down", "up", "click"}));
}

TEST_F(InputScene, AHeldButtonMovesFromTheFrameAfterThePress) {
    Pointers().PushMouseDown(0, cBoardPixel);
    MouseFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"down"}));
    Pointers().PushMouseMove(cCentrePixel);
    // The second frame has no new movement, yet a held button still raises a move.
    MouseFrame();
    MouseFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"move", "move"}));
    // One millisecond past the 100 ms click limit, so the release raises no click.
    Advance(101);
    Pointers().PushMouseUp(0, cCentrePixel);
    MouseFrame();
    EXPECT_EQ(TakeCallNames(), (Names{"up"}));
    MouseFrame();
    EXPECT_EQ(TakeCallNames(), Names{});
}

TEST_F(InputScene, AMousePressOverTheInterfaceRaisesNothingEvenIfReleasedOutside) {
    Pointers().PushMouseDown(0, cPanelPixel);
    MouseFrame();
    // Leaving the panel does not start reporting, unlike a touch that began there.
    Pointers().PushMouseMove(cBoardPixel);
    MouseFrame();
    Pointers().PushMouseUp(0, cBoardPixel);
    MouseFrame();
    EXPECT_EQ(CallNames(), Names{});
}

TEST_F(InputScene, AMousePressFromTheBoardIsFollowedOverTheInterface) {
    Pointers().PushMouseDown(0, cBoardPixel);
    MouseFrame();
    Pointers().PushMouseMove(cPanelPixel);
    MouseFrame();
    Pointers().PushMouseUp(0, cPanelPixel);
    MouseFrame();
    EXPECT_EQ(CallNames(), (Names{"down", "move", "up", "click"}));
}

TEST_F(InputScene, WithoutAMainCameraNoCallbackRunsButPressesAreTracked) {
    runtime.GetScene().Destroy(*runtime.GetScene().Find("/Camera"));
    runtime.Frame(1.0f / 60);
    Pointers().PushTouchDown(0, cBoardPixel);
    TouchFrame();
    Pointers().PushMouseDown(0, cBoardPixel);
    MouseFrame();
    EXPECT_EQ(CallNames(), Names{});

    // A camera arrives mid-press: the press is still open, so its end over the panel is reported.
    BuildScene(true);
    Pointers().PushTouchMove(0, cPanelPixel);
    // Queued with the move for a single frame; the poll reports just the end, so no move is
    // expected.
    Pointers().PushTouchUp(0, cPanelPixel);
    TouchFrame();
    EXPECT_EQ(CallNames(), (Names{"up"}));
}

}  // namespace
}  // namespace kittest
