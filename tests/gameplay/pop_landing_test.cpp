// Every popped ball comes back down on the board: a sweep over the moment of the pop (each frame
// of the lift and after it) and over seeds, and the automatic pops of wrong orders. A ball that
// sank through the board would be put back by the safety net, which these count.
#include <sstream>

#include "gameplay/game_scene_fixture.h"

namespace gameplaytest {
namespace {

constexpr uint64_t Seeds[] = {1, 2, 3, 4, 5, 6};
// Frames between the push and the pop tap: the lift takes 0.5 s (20 frames), the drop into the
// tube about as long again.
constexpr int LastPopFrame = 44;
constexpr double LandingTime = 6.0;

TEST(PopLanding, APopAtAnyMomentOfTheLiftOrAfterLandsOnTheBoard) {
    std::ostringstream lost;
    int runs = 0;
    for (uint64_t seed : Seeds) {
        for (int frames = 0; frames <= LastPopFrame; ++frames) {
            GameScene game({.StoredLevel = 4, .Seed = seed});
            game.Settle();
            GameController& c = game.Controller();
            Ball* ball = game.FreeBall();
            ASSERT_NE(ball, nullptr) << "seed " << seed;
            game.Tap(*ball);
            game.Frames(frames);
            const int64_t pops = c.Activity.Pops;
            game.TapTube();
            ASSERT_EQ(c.Activity.Pops, pops + 1) << "seed " << seed << ", pop " << frames << " frames after the push";
            ASSERT_EQ(c.Activity.LastPopped.Get(), ball);
            game.RunFor(LandingTime);
            ++runs;
            if (c.Activity.BallsRecovered != 0) lost << " (seed " << seed << ", " << frames << " frames)";
            EXPECT_TRUE(ball->ColliderRef->IsEnabled());
            EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.1f) << "seed " << seed << ", " << frames << " frames";
        }
    }
    EXPECT_EQ(lost.str(), "") << "balls that left the board in " << runs << " pops";
}

TEST(PopLanding, TheAutomaticPopsOfAWrongOrderLandOnTheBoard) {
    std::ostringstream lost;
    for (uint64_t seed : Seeds) {
        for (int apart : {0, 8, 30}) {  // frames between the three pushes
            GameScene game({.StoredLevel = 5, .Seed = seed});
            game.Settle();
            GameController& c = game.Controller();
            const std::vector<int32_t> card = c.CurrntCard->BallTypes;
            const std::vector<int32_t> wrong = WrongFirstColour(c);
            ASSERT_NE(wrong[0], card[0]);
            std::vector<const Ball*> used;
            for (int32_t colour : wrong) {
                Ball* ball = game.FreeBall(colour, used);
                ASSERT_NE(ball, nullptr) << "seed " << seed;
                game.Tap(*ball);
                used.push_back(ball);
                game.Frames(apart);
            }
            ASSERT_TRUE(game.RunUntil([&] { return c.Activity.Pops == 3; }, 4.0)) << "seed " << seed;
            ASSERT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Wrong);
            game.RunFor(LandingTime);
            if (c.Activity.BallsRecovered != 0) lost << " (seed " << seed << ", " << apart << " frames apart)";
            for (const Ball* b : used) EXPECT_NEAR(b->GetTransform().GetPosition().y, 0.5f, 0.1f) << "seed " << seed;
        }
    }
    EXPECT_EQ(lost.str(), "");
}

}  // namespace
}  // namespace gameplaytest
