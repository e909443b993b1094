// An offscreen window (SDL's offscreen driver, real GL ES rendering, no display) and a renderer,
// shared by the tests of one suite, with a headless runtime whose screen is the frame's size.
// Without a GL context the tests are skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/pixel_image.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/gl_driver.h"

namespace platform::testing {

inline constexpr int FrameWidth = 270;
inline constexpr int FrameHeight = 480;

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = SdlWindow::Open({.Mode = DisplayMode::Offscreen, .Width = FrameWidth, .Height = FrameHeight}, &failure);
        if (!window) return;
        testsupport::KeepGlDriverLoaded();
        renderer = Renderer::Create({}, &failure);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << failure;
        // With a context, a renderer that cannot start is a fault, not a reason to skip.
        if (!renderer) FAIL() << "the renderer did not start: " << failure;
    }

    // A scene with a camera at (0, 0, -10) looking at the origin, a dark blue clear colour and
    // the given objects (the text of an "objects" array without its brackets).
    static std::string SceneWith(const std::string& objects, const std::string& sections = "") {
        return "{" + sections + R"("objects": [
          {"name": "Camera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [0.1, 0.1, 0.3, 1]}]})" +
               (objects.empty() ? "" : ", " + objects) + "]}";
    }

    PixelImage Draw(RenderScene& scene, const std::vector<UiDrawItem>& canvas = {}) {
        renderer->Render(scene.Engine(), canvas);
        return renderer->ReadPixels();
    }

    static inline std::unique_ptr<SdlWindow> window;
    static inline std::unique_ptr<Renderer> renderer;
    static inline std::string failure;
};

inline const Rgba8 ClearColour{26, 26, 77, 255};

// Channels within tolerance of each other.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    auto close = [&](uint8_t x, uint8_t y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)) <= tolerance; };
    return close(a.R, b.R) && close(a.G, b.G) && close(a.B, b.B);
}
inline bool IsReddish(Rgba8 p) { return p.R > 120 && p.R > 2 * p.G && p.R > 2 * p.B; }
inline bool IsGreenish(Rgba8 p) { return p.G > 120 && p.G > 2 * p.R && p.G > 2 * p.B; }
inline bool IsBluish(Rgba8 p) { return p.B > 120 && p.B > 2 * p.R && p.B > 2 * p.G; }

inline ::testing::AssertionResult PixelIs(const PixelImage& image, int x, int y, bool (*test)(Rgba8), const char* what) {
    Rgba8 p = image.At(x, y);
    if (test(p)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p.R) << "," << int(p.G) << "," << int(p.B)
                                         << ", not " << what;
}

}  // namespace platform::testing
