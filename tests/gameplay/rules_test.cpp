// The game's rules end to end in the shipped scene: the judgement reads order, not only colours;
// every ball wears its own palette colour; the switches for the flag and the automatic pops; the
// last card leaves before the win; the finish report's level; the start sequence's random draws.
#include <algorithm>
#include <ostream>

#include "gameplay/game_scene_fixture.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"

namespace gameplaytest {
namespace {

using ballorder::JudgementResult;

// Three free reachable balls given the colours, pushed in that order, and the judgement awaited.
JudgementResult PushAndJudge(GameScene& game, const std::vector<int32_t>& card, const std::vector<int32_t>& pushed) {
    GameController& c = game.Controller();
    // The drawn colours are replaced, so the verdict depends on the two arguments and not on the
    // seed.
    c.CurrntCard->BallTypes = card;
    std::vector<const Ball*> used;
    for (int32_t colour : pushed) {
        // Balls already pushed are passed along so that the next pick is a different one. The
        // colour of the pick does not matter, as it is overwritten below.
        Ball* ball = game.FreeBall(-1, used);
        if (!ball) throw std::runtime_error("no reachable free ball");
        ball->BallType = colour;  // the judgement reads colour indices only
        game.Tap(*ball);
        used.push_back(ball);
    }
    // Reading the counter only after the last tap is early enough: the judgement follows the third
    // push by 1.5 s, and the wait below allows 3.0 s.
    const int64_t before = c.Activity.Judgements;
    game.RunUntil([&] { return c.Activity.Judgements > before; }, 3.0);
    return c.Activity.LastResult;
}

// One table row: the card, the colours pushed and the verdict expected of them.
struct OrderCase {
    std::vector<int32_t> Card;
    std::vector<int32_t> Tube;  // bottom first
    JudgementResult Result;
    // Googletest finds this by argument-dependent lookup and prints a failing row with it. It
    // indexes three entries, so both lists need at least three.
    friend void PrintTo(const OrderCase& c, std::ostream* os) {
        *os << "card " << c.Card[0] << c.Card[1] << c.Card[2] << " tube " << c.Tube[0] << c.Tube[1] << c.Tube[2];
    }
};

class JudgementOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(JudgementOrder, ComparesTheTubeBottomFirstWithTheCardEntryByEntry) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    EXPECT_EQ(PushAndJudge(game, GetParam().Card, GetParam().Tube), GetParam().Result);
}

// The wrong rows each agree with the card somewhere, so comparing a single position would not do.
// Against card 2 0 1, tube 1 0 2 matches only in the middle, 2 1 0 only at the bottom and 0 2 1
// only at the top. The rows with card 2 2 1 repeat a colour: tube 2 1 2 holds the same colours in
// the same numbers and still fails at its second entry.
INSTANTIATE_TEST_SUITE_P(Table, JudgementOrder,
                         testing::Values(OrderCase{{2, 0, 1}, {2, 0, 1}, JudgementResult::Right},
                                         OrderCase{{2, 0, 1}, {1, 0, 2}, JudgementResult::Wrong},  // same colours, reversed
                                         OrderCase{{2, 0, 1}, {2, 1, 0}, JudgementResult::Wrong},
                                         OrderCase{{2, 0, 1}, {0, 2, 1}, JudgementResult::Wrong},
                                         OrderCase{{2, 2, 1}, {2, 2, 1}, JudgementResult::Right},
                                         OrderCase{{2, 2, 1}, {2, 1, 2}, JudgementResult::Wrong}));

TEST(BallColour, EachBallWearsTheMaterialOfItsOwnPaletteColourInBothColourProperties) {
    GameScene game({.StoredLevel = 12});
    game.Frames(2);
    const auto& resources = *ballorder::BallResManage::Instance;
    // The two lists run in parallel, and a ball's BallType indexes both.
    ASSERT_EQ(resources.Materials.size(), resources.Colors.size());
    for (size_t i = 0; i < resources.Colors.size(); ++i) {
        EXPECT_EQ(resources.Materials[i]->GetColor(platform::MaterialColor), resources.Colors[i]) << "colour " << i;
        EXPECT_EQ(resources.Materials[i]->GetColor(platform::MaterialHighlightColor), resources.Colors[i]) << "colour " << i;
    }
    // The base material itself keeps its own colours.
    EXPECT_EQ(resources.BallMaterial->GetColor(platform::MaterialColor), platform::Color(1, 1, 1, 1));
    std::vector<bool> seen(resources.Colors.size(), false);
    for (const auto& ball : game.Controller().FieldBalls) {
        const platform::Material* drawn = ball->RendererRef->DrawnMaterial();
        ASSERT_NE(drawn, nullptr);
        // Pointers are compared, so the ball has to draw the shared material of its colour itself,
        // not an equal copy. A negative BallType turns into a huge index in the cast, and at()
        // throws on it.
        EXPECT_EQ(drawn, resources.Materials.at(static_cast<size_t>(ball->BallType)).get()) << "ball " << ball->Id;
        EXPECT_EQ(drawn->GetColor(platform::MaterialColor), resources.Colors.at(static_cast<size_t>(ball->BallType)));
        seen.at(static_cast<size_t>(ball->BallType)) = true;
    }
    // Guards the loop above against passing on a board where nearly all balls share one colour.
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 4) << "a level of 36 balls shows most colours";
}

// The first three fields are the setup, the last two what is expected of it.
struct SwitchCase {
    bool AutoPop;
    bool ShowFlag;
    bool RightOrder;
    bool FlagShown;
    int64_t Pops;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) {
        *os << "autopop " << c.AutoPop << " flags " << c.ShowFlag << (c.RightOrder ? " right" : " wrong");
    }
};

class Switches : public testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, DecideTheFlagAndTheAutomaticPops) {
    const SwitchCase& p = GetParam();
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    // Both switches are set before the first push, so they are already in force when the judgement
    // comes.
    c.AutoPopBallOnWrongOrder = p.AutoPop;
    c.ShowRightOrWrongFlag = p.ShowFlag;
    PushAndJudge(game, {2, 0, 1}, p.RightOrder ? std::vector<int32_t>{2, 0, 1} : std::vector<int32_t>{1, 0, 2});
    // Looked up right after the judgement, before the time that runs on below could change the
    // flags. Either flag counts here; which of the two is shown is not checked.
    const bool anyFlag = game.Find("/Flags/RightFlag").IsActiveSelf() || game.Find("/Flags/WrongFlag").IsActiveSelf();
    EXPECT_EQ(anyFlag, p.FlagShown);
    // The automatic pops begin half a second after the judgement, so 2.0 s leaves time for all
    // three.
    game.RunFor(2.0);
    EXPECT_EQ(c.Activity.Pops, p.Pops);
    // The card moves on for a right order whatever the switches say, and stays for a wrong one.
    EXPECT_EQ(c.CardIndex, p.RightOrder ? 1 : 0);
    // The condition groups as (RightOrder || AutoPop) ? 0 : 3. Only a wrong order without
    // automatic pops leaves its three balls in the tube.
    EXPECT_EQ(c.CurrentBallsInTube.size(), p.RightOrder || p.AutoPop ? 0u : 3u);
}

// A wrong order is tried with all four settings of the two switches, a right one only with the
// automatic pops off.
INSTANTIATE_TEST_SUITE_P(Table, Switches,
                         testing::Values(SwitchCase{false, false, false, false, 0}, SwitchCase{false, true, false, false, 0},
                                         SwitchCase{true, false, false, false, 3}, SwitchCase{true, true, false, true, 3},
                                         SwitchCase{false, false, true, false, 0}, SwitchCase{false, true, true, true, 0}));

// The automatic pops take the judged balls still in the tube half a second after the judgement,
// each once, top first, and nothing else: a ball pushed once they are all out stays in the tube.
TEST(AutoPop, PopsExactlyTheJudgedBallsLeftHalfASecondLaterAndNoBallPushedAfterThem) {
    for (int handPops : {0, 1, 2}) {
        GameScene game({.StoredLevel = 4});
        game.Settle();
        GameController& c = game.Controller();
        c.CurrntCard->BallTypes = {2, 0, 1};
        std::vector<const Ball*> judged;
        for (int32_t colour : {1, 0, 2}) {
            Ball* ball = game.FreeBall(-1, judged);
            ASSERT_NE(ball, nullptr);
            ball->BallType = colour;
            game.Tap(*ball);
            judged.push_back(ball);
        }
        ASSERT_TRUE(game.RunUntil([&] { return c.Activity.Judgements > 0; }, 3.0));
        ASSERT_EQ(c.Activity.LastResult, JudgementResult::Wrong);
        std::vector<const Ball*> popped;
        // Even two hand pops, with 0.1 s before each, fit into the half second before the
        // automatic pops start.
        for (int pop = 0; pop < handPops; ++pop) {
            game.RunFor(0.1);
            game.TapTube();
            popped.push_back(c.Activity.LastPopped.Get());
        }
        Ball* late = nullptr;
        // Each pass waits for one pop more than are recorded, and 1.5 s without one ends the loop.
        // With one hand pop it waits for the second and third, pushes the late ball, then waits
        // for a fourth that must not come. If the late ball were popped too, it would become a
        // fourth entry and fail the comparison below.
        while (game.RunUntil([&] { return c.Activity.Pops > static_cast<int64_t>(popped.size()); }, 1.5)) {
            popped.push_back(c.Activity.LastPopped.Get());
            if (popped.size() == judged.size() && !late) {
                late = game.FreeBall(-1, judged);
                ASSERT_NE(late, nullptr);
                game.Tap(*late);
            }
        }
        // The balls went in as judged[0], [1], [2], so top first is the reverse, however many were
        // popped by hand.
        EXPECT_EQ(popped, (std::vector<const Ball*>{judged[2], judged[1], judged[0]})) << handPops << " popped by hand";
        ASSERT_EQ(c.CurrentBallsInTube.size(), 1u) << handPops << " popped by hand";
        EXPECT_EQ(c.CurrentBallsInTube[0].Get(), late) << handPops << " popped by hand";
    }
}

TEST(Win, TheLastCardIsSentAwayBeforeTheWin) {
    StatusRecorder statuses(ballorder::MessageSystemEvents::Game::ChangeGameStatus);
    GameScene game({.StoredLevel = 1});
    game.Settle();
    GameController& c = game.Controller();
    platform::Ref<Card> last = c.CurrntCard;
    const Vec3 start = last->GetTransform().GetPosition();
    bool leavingAtWin = false;
    // Sampled inside the post itself, because a check after RunUntil could not tell which of the
    // two came first within the frame.
    statuses.AtEachPost = [&] { leavingAtWin = game.Engine().GetTweens().IsTweening(last->Object()); };
    game.PushColours(last->BallTypes);
    ASSERT_TRUE(game.RunUntil([&] { return !statuses.Statuses.empty(); }, 4.0));
    EXPECT_TRUE(leavingAtWin) << "the send-away has begun when the win is posted";
    game.RunFor(2.1);
    EXPECT_LT(glm::distance(last->GetTransform().GetPosition(), start + Vec3(-4.0f, 4.0f, 0.0f)), 1e-3f);
    EXPECT_NEAR(last->GetTransform().GetEulerAngles().z, 90.0f, 0.05f);
    // With no card left to follow, the current card stays the one sent away.
    EXPECT_EQ(c.CurrntCard, last);
}

TEST(Win, TheFinishReportCarriesTheStoredLevelBeyondTwelve) {
    GameScene game({.StoredLevel = 20});
    game.Frame();
    ASSERT_EQ(game.Controller().CurrentLevel.size(), 12u);
    // Each press of the key finishes one card, so twelve presses win the level. Level 20 has
    // twelve cards as well, which is why the report cannot take its level from the card count.
    for (int card = 0; card < 12; ++card) {
        game.Engine().GetInput().PushKeyDown('c');
        game.Frame();
    }
    ASSERT_EQ(game.Controller().CurrentGameStatus, ballorder::GameStatus::Win);
    auto reports = game.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Args, nlohmann::json::array({"20"}));
    EXPECT_EQ(reports[1].Name, "GameFinished");
    EXPECT_EQ(reports[1].Args, nlohmann::json::parse(R"([true, 100.0, "20", null])"));
}

// The start sequence draws the cards' colours first, three per card, then per ball its position
// (x, y, z) and its spin (x, y, z); each ball starts turning at 2 rad/s about its drawn axis.
TEST(LevelStart, TheRandomDrawsComeInTheirOrderAndGiveEachBallItsPlaceAndSpin) {
    constexpr uint64_t seed = 11;
    GameScene game({.StoredLevel = 3, .Seed = seed});
    game.Frame();
    GameController& c = game.Controller();
    // A second generator with the scene's seed replays its draws. One draw more, fewer or in
    // another place would shift every value after it.
    platform::Random random(seed);
    const auto colours = static_cast<int32_t>(ballorder::BallResManage::Instance->Colors.size());
    for (const auto& card : c.CurrentLevel) {
        std::vector<int32_t> expected;
        for (int i = 0; i < 3; ++i) expected.push_back(random.Range(0, colours));
        EXPECT_EQ(card->BallTypes, expected);
    }
    const Vec3 board = game.Find("/Board").GetTransform().GetPosition();
    ASSERT_EQ(c.FieldBalls.size(), 9u);
    for (const auto& ball : c.FieldBalls) {
        // Each draw is a statement of its own because C++ leaves the evaluation order of function
        // arguments open; drawing inside one Vec3(...) call could swap the axes.
        const float x = random.Range(c.GeneratePositionMin.x, c.GeneratePositionMax.x);
        const float y = random.Range(c.GeneratePositionMin.y, c.GeneratePositionMax.y);
        const float z = random.Range(c.GeneratePositionMin.z, c.GeneratePositionMax.z);
        const float sx = random.Range(-1.0f, 1.0f);
        const float sy = random.Range(-1.0f, 1.0f);
        const float sz = random.Range(-1.0f, 1.0f);
        // One frame of physics has run since: a short fall, no sideways motion to speak of.
        const Vec3 at = ball->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, board.x + x, 0.02f) << "ball " << ball->Id;
        EXPECT_NEAR(at.z, board.z + z, 0.02f) << "ball " << ball->Id;
        EXPECT_NEAR(at.y, board.y + y, 0.05f) << "ball " << ball->Id;
        const Vec3 spin = ball->RigidbodyRef->AngularVelocity();
        EXPECT_NEAR(glm::length(spin), 2.0f, 0.15f) << "ball " << ball->Id;
        // Only the direction of the draw counts. A draw of (0.3, 0, 0.4) has length 0.5 and axis
        // (0.6, 0, 0.8), so the spin starts at (1.2, 0, 1.6). A cosine above 0.99 allows about 8
        // degrees of drift.
        EXPECT_GT(glm::dot(glm::normalize(spin), glm::normalize(Vec3(sx, sy, sz))), 0.99f) << "ball " << ball->Id;
    }
}

}  // namespace
}  // namespace gameplaytest
