/*
 * Pushes synthetic events into SDL's queue and checks what the window makes of them. The input
 * tests follow one path: push, PumpEvents to translate the queue into an Input, BeginFrame to make
 * the new state readable, then read it. Each test has its own Input, but the window and SDL's
 * queue are shared, so state kept there carries over to later tests.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_window.h"
#include "support/gl_driver.h"

namespace platform::testing {
namespace {

// Width and height differ, so swapping them would show up in the expected values.
constexpr int FrameWidth = 270;
constexpr int FrameHeight = 480;

// One offscreen window (SDL's offscreen driver, no display) shared by the suite; without a GL
// context the tests are skipped with the reason.
class WindowEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = SdlWindow::Open({.Mode = DisplayMode::Offscreen, .Width = FrameWidth, .Height = FrameHeight}, &failure);
        if (window) testsupport::KeepGlDriverLoaded();
    }
    // Closes the window when the suite ends instead of leaving it to static destruction at process
    // exit.
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, which is why the bodies use the window
        // without checking it.
        if (!window) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << failure;
    }

    static inline std::unique_ptr<SdlWindow> window;
    static inline std::string failure;
};

void PushMouseButton(Uint32 type, int x, int y) {
    // Zeroing the event leaves the fields not set below, such as the window and mouse ids, at 0.
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Sets only the keycode and leaves the scancode at 0, so these tests cover the translation by
// keycode.
void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
}

TEST_F(WindowEvents, LeftMouseIsAlsoFingerZeroWithYFromTheBottom) {
    Input input;
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    window->PumpEvents(input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    // Pixel row 20 from the top is row FrameHeight - 21 from the bottom; positions are pixel centres.
    EXPECT_EQ(input.GetTouch(0).Position, Vec2(10.5f, FrameHeight - 20.5f));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    // The motion and the release go through one pump, so the frame must show a single touch that
    // has ended at the new position, not at the one where it began.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    SDL_PushEvent(&motion);
    PushMouseButton(SDL_MOUSEBUTTONUP, 30, 40);
    window->PumpEvents(input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    // 480 - 40.5 gives 439.5, the centre of the pixel row that is 40 rows from the top.
    EXPECT_EQ(input.GetTouch(0).Position, Vec2(30.5f, FrameHeight - 40.5f));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vec2(30.5f, FrameHeight - 40.5f));
}

TEST_F(WindowEvents, FingersGetSmallIdsAndBottomLeftPositions) {
    Input input;
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    // A large id from SDL has to come out as finger 0.
    down.tfinger.fingerId = 987654321;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.75f;
    down.tfinger.pressure = 0.5f;
    SDL_PushEvent(&down);
    window->PumpEvents(input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    // SDL reports fingers as fractions of the window measured from the top, so y 0.75 becomes 0.25
    // from the bottom: (67.5, 120). Unlike the mouse, no half pixel is added.
    EXPECT_EQ(input.GetTouch(0).Position, Vec2(0.25f * FrameWidth, 0.25f * FrameHeight));
    EXPECT_FLOAT_EQ(input.GetTouch(0).Pressure, 0.5f);
    // Copying the press keeps the finger id, by which the release is matched to the touch.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    window->PumpEvents(input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, KeysArriveLowerCaseAndF12AsksForOneScreenshot) {
    Input input;
    PushKey(SDLK_c);
    PushKey(SDLK_F12);
    window->PumpEvents(input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown('c'));
    EXPECT_TRUE(input.GetKeyDown(Key::F12));
    EXPECT_TRUE(window->TakeScreenshotRequest());
    // Taking the request clears it, so one key press gives one screenshot.
    EXPECT_FALSE(window->TakeScreenshotRequest());
    EXPECT_FALSE(window->QuitRequested());
}

TEST_F(WindowEvents, PumpingKeepsTheScreenSizeOfTheFrame) {
    Input input;
    // Starts with a size other than the frame's, so the pump has to overwrite both values to pass.
    Screen screen{.Width = 100, .Height = 100};
    window->PumpEvents(input, screen);
    EXPECT_EQ(screen.Width, FrameWidth);
    EXPECT_EQ(screen.Height, FrameHeight);
}

// Last in the suite: the quit request stays set on the shared window.
TEST_F(WindowEvents, ZzQuitEventAsksToQuit) {
    Input input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents(input);
    EXPECT_TRUE(window->QuitRequested());
}

}  // namespace
}  // namespace platform::testing
