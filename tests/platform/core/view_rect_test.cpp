#include <gtest/gtest.h>

#include "platform/core/screen.h"

namespace platform {
namespace {

TEST(FitView, TheGamesPortraitViewFillsAnyFramebufferAsFarAsItsShapeAllows) {
    struct Case {
        int Width, Height;
        ViewRect Expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},         // the game's own shape: no bars
        {1920, 1080, {656, 0, 608, 1080}},    // landscape: bars at the sides
        {540, 1400, {0, 220, 540, 960}},      // taller than the view: bars above and below
        {1081, 1920, {0, 0, 1080, 1920}},     // a pixel too wide: the odd pixel is a bar
        {9, 16, {0, 0, 9, 16}},
        {100, 100, {22, 0, 56, 100}},         // 56.25 rounds to 56
        {0, 960, {0, 0, 0, 960}},             // a window not shown yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitView(c.Width, c.Height), c.Expected) << c.Width << " x " << c.Height;
    }
}

}  // namespace
}  // namespace platform
