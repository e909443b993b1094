// The judgement of a full tube against the card, the clearing flight, the automatic pops, the
// flags, and the win after the last card.
#include "gameplay/game_scene_fixture.h"

namespace gameplaytest {
namespace {

// Sixty frames a second at a time scale of 1.5 make a frame 0.025 game seconds. Something due at
// time t is first seen at the end of some frame, so the checks below accept t up to t + Step, with
// 1e-4 of slack on the lower side for rounding.
constexpr double Step = 1.5 / 60.0;  // game seconds per frame

// A Ref tests false once its ball is destroyed. One missing ball is enough for false, so `!Alive`
// means that the first ball has gone, not that they all have. An empty list counts as alive.
bool Alive(const std::vector<platform::Ref<Ball>>& balls) {
    for (const auto& b : balls)
        if (!b) return false;
    return true;
}

// Pushes the card's colours in card order and runs to the judgement; its game time.
double PushRightOrderAndJudge(GameScene& game, std::vector<platform::Ref<Ball>>& outPushed) {
    GameController& c = game.Controller();
    // Taken before the pushes, so the wait below ends on the judgement these balls cause, whatever
    // the count was before.
    const int64_t judgements = c.Activity.Judgements;
    // Index 0 is the first ball pushed and so the bottom of the tube; index 2 is the top. The raw
    // pointers become Refs here because a right order ends in the balls' destruction, which the
    // callers have to detect.
    for (Ball* b : game.PushColours(c.CurrntCard->BallTypes)) outPushed.push_back(b);
    game.RunUntil([&] { return c.Activity.Judgements > judgements; }, 3.0);
    return game.Now();
}

TEST(Judgement, ARightOrderFlashesTheRightFlagFliesTheBallsTopFirstAndShowsTheNextCard) {
    GameScene game({.StoredLevel = 2});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<platform::Ref<Ball>> balls;
    const double judged = PushRightOrderAndJudge(game, balls);
    ASSERT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Right);
    EXPECT_TRUE(game.Find("/Flags/RightFlag").IsActiveSelf());
    EXPECT_FALSE(game.Find("/Flags/WrongFlag").IsActiveSelf());
    EXPECT_TRUE(c.IsClearingTube());

    // The flights start 0.2 s apart, top (index 2) first; each goes straight up.
    const double starts[3] = {judged + 0.6, judged + 0.4, judged + 0.2};
    // Becoming kinematic marks the start of a flight. The loop has to run from the top down: each
    // wait starts at the moment the previous ball took off, so the start times 0.2, 0.4 and 0.6
    // are met in order.
    for (int index = 2; index >= 0; --index) {
        game.RunUntil([&] { return balls[static_cast<size_t>(index)]->RigidbodyRef->IsKinematic(); }, 1.0);
        EXPECT_GE(game.Now(), starts[index] - 1e-4) << "ball " << index;
        EXPECT_LT(game.Now(), starts[index] + Step) << "ball " << index;
        // At the take-off of one ball those below it must still be at rest; with index 0 there is
        // none left to check.
        for (int lower = index - 1; lower >= 0; --lower)
            EXPECT_FALSE(balls[static_cast<size_t>(lower)]->RigidbodyRef->IsKinematic());
    }
    const Vec3 bottomStart = balls[0]->GetTransform().GetPosition();

    // All three go together 1.6 s after the judgement, and the next card comes in that frame.
    ASSERT_TRUE(game.RunUntil([&] { return !Alive(balls); }, 2.0));
    // The bottom ball takes off at 0.6 and its flight ends with the destruction, so 1.6 leaves it
    // one full second in the air.
    EXPECT_GE(game.Now(), judged + 1.6 - 1e-4);
    EXPECT_LT(game.Now(), judged + 1.6 + Step);
    // The wait ended on the first missing ball. Checking each one without running another frame
    // proves that they went together.
    for (const auto& b : balls) EXPECT_FALSE(b);
    EXPECT_TRUE(c.CurrentBallsInTube.empty());
    EXPECT_FALSE(c.IsClearingTube());
    EXPECT_EQ(c.CardIndex, 1);
    EXPECT_TRUE(c.CurrntCard->Object().IsActiveSelf());
    (void)bottomStart;

    // The flag outlives the clearing: it goes down 2.5 s after the judgement, about 0.9 s after
    // the balls have gone.
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("/Flags/RightFlag").IsActiveSelf(); }, 2.0));
    EXPECT_GE(game.Now(), judged + 2.5 - 1e-4);
    EXPECT_LT(game.Now(), judged + 2.5 + Step);
}

TEST(Judgement, EachClearedBallFliesSixteenUpFromWhereItsFlightBegan) {
    GameScene game({.StoredLevel = 2});
    game.Settle();
    std::vector<platform::Ref<Ball>> balls;
    PushRightOrderAndJudge(game, balls);
    Vec3 from[3];
    bool started[3] = {false, false, false};
    Vec3 last[3];
    // The body dereferences every ball, so it may run only while all three exist. When the loop
    // ends, `last` holds the positions from the final frame before the destruction.
    while (Alive(balls)) {
        for (size_t i = 0; i < 3; ++i) {
            // The start is sampled once, in the first frame that shows the ball kinematic. A later
            // sample would already include part of the climb and make the measured 16 too short.
            if (!started[i] && balls[i]->RigidbodyRef->IsKinematic()) {
                started[i] = true;
                from[i] = balls[i]->GetTransform().GetPosition();
            }
            last[i] = balls[i]->GetTransform().GetPosition();
        }
        game.Frame();
    }
    // The bottom ball's flight ends in the frame of the destruction; the others ended earlier.
    for (size_t i = 1; i < 3; ++i) {
        // Without a recorded start, `from[i]` holds no position to compare with.
        ASSERT_TRUE(started[i]);
        EXPECT_LT(glm::distance(last[i], from[i] + Vec3(0, 16, 0)), 1e-3f) << "ball " << i;
    }
}

TEST(Judgement, AWrongOrderWithAutoPopPopsTopFirstAtHalfThreeQuartersAndOneSecond) {
    GameScene game({.StoredLevel = 3});
    game.Settle();
    GameController& c = game.Controller();
    const std::vector<int32_t> card = c.CurrntCard->BallTypes;
    const std::vector<int32_t> wrong = WrongFirstColour(c);
    // With a single colour on the board no wrong order could be built, and the rest of the test
    // would be judging a right one.
    ASSERT_NE(wrong[0], card[0]) << "seeded level 3 has balls of more than one colour";
    // Raw pointers are enough here: a wrong order pops the balls back to the board and does not
    // destroy them, so they can still be read at the end.
    std::vector<Ball*> pushed = game.PushColours(wrong);
    game.RunUntil([&] { return c.Activity.Judgements > 0; }, 3.0);
    const double judged = game.Now();
    ASSERT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Wrong);
    EXPECT_TRUE(game.Find("/Flags/WrongFlag").IsActiveSelf());
    EXPECT_FALSE(game.Find("/Flags/RightFlag").IsActiveSelf());

    const double at[3] = {0.5, 0.75, 1.0};
    for (int n = 0; n < 3; ++n) {
        // Counted afresh for each ball, so every wait ends at exactly the next pop.
        const int64_t pops = c.Activity.Pops;
        game.RunUntil([&] { return c.Activity.Pops > pops; }, 1.0);
        EXPECT_GE(game.Now(), judged + at[n] - 1e-4) << "pop " << n;
        EXPECT_LT(game.Now(), judged + at[n] + Step) << "pop " << n;
        // Balls were pushed bottom first, so pop 0 must be pushed[2], pop 1 pushed[1] and pop 2
        // pushed[0].
        EXPECT_EQ(c.Activity.LastPopped.Get(), pushed[static_cast<size_t>(2 - n)]) << "top first";
    }
    EXPECT_TRUE(c.CurrentBallsInTube.empty());
    // Twice the interval between pops, so a fourth one would have shown up.
    game.RunFor(0.5);
    EXPECT_EQ(c.Activity.Pops, 3);

    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("/Flags/WrongFlag").IsActiveSelf(); }, 2.0));
    EXPECT_GE(game.Now(), judged + 2.5 - 1e-4);
    EXPECT_LT(game.Now(), judged + 2.5 + Step);
    EXPECT_EQ(c.CardIndex, 0) << "a wrong order keeps the card";
    // Every popped ball comes back to the board as a free ball.
    game.RunFor(3.0);
    // A ball in play again has its collider on and rests with its centre about 0.5 above the
    // ground plane; the 3 s before this give it time to fall and settle.
    for (Ball* b : pushed) {
        EXPECT_TRUE(b->ColliderRef->IsEnabled());
        EXPECT_NEAR(b->GetTransform().GetPosition().y, 0.5f, 0.1f);
    }
}

// The clearing addresses its balls by index: while it runs, the tube keeps them.
TEST(Judgement, ATapOnTheTubeDuringTheClearingShakesItAndTheBallsGoTogether) {
    GameScene game({.StoredLevel = 2});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<platform::Ref<Ball>> balls;
    const double judged = PushRightOrderAndJudge(game, balls);
    ASSERT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Right);
    // 0.3 lies between the take-offs at 0.2 and 0.4.
    game.RunFor(0.3);  // the top ball is flying, the other two wait
    const int64_t shakes = c.Activity.Shakes;
    game.TapTube();
    EXPECT_EQ(c.Activity.Pops, 0);
    // The tap is answered with a shake in place of the pop that it causes in a tube that is not
    // clearing, as in the test of two balls below.
    EXPECT_EQ(c.Activity.Shakes, shakes + 1);
    EXPECT_EQ(c.CurrentBallsInTube.size(), 3u);
    game.TapTube();  // the middle ball is in the air now too
    EXPECT_EQ(c.Activity.Pops, 0);
    // A free ball is refused as the tube counts as full.
    if (Ball* free = game.FreeBall()) {
        game.Tap(*free);
        EXPECT_EQ(c.Activity.Pushes, 3);
    }
    // Stops at the first ball to go; the three checks after it then show that the tap did not
    // split the group.
    ASSERT_TRUE(game.RunUntil([&] { return !balls[0] || !balls[1] || !balls[2]; }, 2.0));
    EXPECT_FALSE(balls[0]);
    EXPECT_FALSE(balls[1]);
    EXPECT_FALSE(balls[2]);
    EXPECT_LT(game.Now(), judged + 1.6 + Step);
    EXPECT_EQ(c.CardIndex, 1);
}

TEST(Judgement, AJudgementOfTwoBallsDoesNothing) {
    GameScene game({.StoredLevel = 2});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<Ball*> pushed = game.PushColours(c.CurrntCard->BallTypes);
    // The tap takes out one ball after the third push has already set the judgement going, which
    // is how a judgement can meet a tube that is not full.
    game.TapTube();  // within 1.5 s: the judgement sees two balls
    // A skipped judgement still raises the counter, so the wait works for it too.
    game.RunUntil([&] { return c.Activity.Judgements > 0; }, 3.0);
    EXPECT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Skipped);
    game.RunFor(3.0);
    EXPECT_EQ(c.CurrentBallsInTube.size(), 2u);
    EXPECT_FALSE(game.Find("/Flags/RightFlag").IsActiveSelf());
    EXPECT_FALSE(game.Find("/Flags/WrongFlag").IsActiveSelf());
    // The one pop is the tap's own; the skipped judgement adds no automatic ones.
    EXPECT_EQ(c.Activity.Pops, 1);
    EXPECT_EQ(c.CardIndex, 0);
    (void)pushed;
}

TEST(Win, ClearingTheLastCardPostsWinOnceAndReportsTheFinishOnce) {
    // Made before the scene, so that it is listening from the first frame on.
    StatusRecorder statuses(ballorder::MessageSystemEvents::Game::ChangeGameStatus);
    GameScene game({.StoredLevel = 1});
    game.Settle();
    GameController& c = game.Controller();
    platform::Ref<Card> last = c.CurrntCard;
    std::vector<platform::Ref<Ball>> balls;
    PushRightOrderAndJudge(game, balls);
    ASSERT_TRUE(game.RunUntil([&] { return !statuses.Statuses.empty(); }, 2.0));
    // Long enough for a second Win or a second report to appear, were anything to repeat them.
    game.RunFor(4.0);

    EXPECT_EQ(statuses.Statuses, std::vector<ballorder::GameStatus>{ballorder::GameStatus::Win});
    // The index moves one past the only card, while the current card stays the last one and is not
    // cleared.
    EXPECT_EQ(c.CardIndex, 1);
    EXPECT_EQ(c.CurrntCard, last);
    EXPECT_TRUE(game.Find("/Confetti").IsActiveSelf());
    EXPECT_FALSE(game.Find("/FingerCanvas/ClickFinger").IsActiveSelf());
    EXPECT_EQ(game.StoredLevel(), 1) << "only Game.NextLevel advances the level";
    auto reports = game.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Name, "GameStarted");
    EXPECT_EQ(reports[1].Name, "GameFinished");
    // The third argument is the level as text, here the stored 1.
    EXPECT_EQ(reports[1].Args, nlohmann::json::parse(R"([true, 100.0, "1", null])"));
}

}  // namespace
}  // namespace gameplaytest
