// What the player sees of the rules: every ball is drawn in its own palette colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gameplay/game_scene_fixture.h"
#include "platform/render/pixel_image.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/gl_driver.h"

namespace gameplaytest {
namespace {

// The window and the game scene share this size, so a point from WorldToScreenPoint can be used
// directly as a pixel position in the image read back.
constexpr int Width = 540;
constexpr int Height = 960;

// The window and the renderer are created once for the suite and shared by its tests, with
// `failure` keeping the reason when either could not be made.
class GameFrameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window = platform::SdlWindow::Open({.Mode = platform::DisplayMode::Offscreen, .Width = Width, .Height = Height}, &failure);
        // The renderer needs the window's GL context, so without a window it is not attempted, and
        // `failure` keeps the window's own message.
        if (!window) return;
        testsupport::KeepGlDriverLoaded();
        renderer = platform::Renderer::Create({.FontPath = {}, .AssetsFolder = SourceAssets()}, &failure);
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context that its GL objects belong to still exists.
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        // A machine without offscreen GL skips the test, but a renderer that fails on a working
        // context is an error.
        if (!window) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << failure;
        if (!renderer) FAIL() << "the renderer did not start: " << failure;
    }
    static platform::PixelImage Draw(GameScene& game) {
        renderer->Render(game.Engine());
        return renderer->ReadPixels();
    }

    static inline std::unique_ptr<platform::SdlWindow> window;
    static inline std::unique_ptr<platform::Renderer> renderer;
    static inline std::string failure;
};

// The cosine of the angle between the two colours, which ignores brightness: pixel (200, 100, 0)
// against colour (1, 0.5, 0) gives 1. That lets a shaded ball match its palette entry, and the
// 0-255 and 0-1 scales need no conversion.
float Similarity(platform::Rgba8 p, platform::Color c) {
    const Vec3 a(p.R, p.G, p.B);
    const Vec3 b(c.R, c.G, c.B);
    return glm::dot(glm::normalize(a), glm::normalize(b));
}

TEST_F(GameFrameTest, EveryColourOfBallIsDrawnInItsOwnPaletteColour) {
    GameScene game({.StoredLevel = 12, .Width = Width, .Height = Height, .Seed = 3});
    game.Settle();
    const platform::PixelImage frame = Draw(game);
    const auto& palette = ballorder::BallResManage::Instance->Colors;
    std::vector<bool> checked(palette.size(), false);
    for (const auto& ref : game.Controller().FieldBalls) {
        const Ball& ball = *ref;
        // One ball per colour is enough, and it must be reachable so that the pixels sampled are
        // its own.
        if (checked.at(static_cast<size_t>(ball.BallType)) || !game.IsReachable(ball)) continue;
        const Vec3 centre = game.Camera().WorldToScreenPoint(ball.GetTransform().GetPosition());
        const Vec3 rim = game.Camera().WorldToScreenPoint(ball.GetTransform().GetPosition() +
                                                          game.Camera().GetTransform().GetRotation() * platform::VecRight * 0.5f);
        // The ball's half unit is laid along the camera's right axis before projection, so the
        // distance on screen is its radius in pixels at that depth.
        const float radius = std::abs(rim.x - centre.x);
        // Eight points on a ring between the symbol and the rim; the highlight may take one or two.
        std::vector<int> votes(palette.size(), 0);
        std::string seen;
        for (int k = 0; k < 8; ++k) {
            // 0.785398 is an eighth of a turn, so the eight points close the circle.
            const float angle = float(k) * 0.785398f;
            const platform::Rgba8 pixel = frame.At(int(centre.x + radius * 0.62f * std::cos(angle)),
                                                   int(centre.y + radius * 0.62f * std::sin(angle)));
            size_t nearest = 0;
            for (size_t i = 1; i < palette.size(); ++i)
                if (Similarity(pixel, palette[i]) > Similarity(pixel, palette[nearest])) nearest = i;
            ++votes[nearest];
            seen += " " + std::to_string(pixel.R) + "," + std::to_string(pixel.G) + "," + std::to_string(pixel.B);
        }
        // The colour with the most votes wins, which tolerates a few points lost to the highlight;
        // on a tie the lower index is taken.
        const size_t drawn = size_t(std::max_element(votes.begin(), votes.end()) - votes.begin());
        EXPECT_EQ(drawn, static_cast<size_t>(ball.BallType))
            << "ball " << ball.Id << " at " << centre.x << ", " << centre.y << " is drawn" << seen;
        checked.at(static_cast<size_t>(ball.BallType)) = true;
    }
    // Guards the loop above, which passes over colours it cannot find. The level and seed must
    // therefore put a reachable ball of each palette colour on the board.
    EXPECT_EQ(std::count(checked.begin(), checked.end(), true), static_cast<long>(palette.size()))
        << "a ball of every colour was on show";
}

}  // namespace
}  // namespace gameplaytest
