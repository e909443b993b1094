// The level's start, its cards and balls, the camera fit, the level changes and the win.
#include <limits>
#include <map>

#include "gameplay/game_scene_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace gameplaytest {
namespace {

// Turns a list into a count per colour, so that two lists compare equal whatever their order: {2,
// 0, 2} and {0, 2, 2} both give {0: 1, 2: 2}. The balls need to match the cards in number and
// colour only, not in sequence.
std::map<int32_t, int> ColourCounts(const std::vector<int32_t>& colours) {
    std::map<int32_t, int> counts;
    for (int32_t c : colours) ++counts[c];
    return counts;
}

TEST(LevelStart, FirstRunIsLevelOneWithOneCardAndThreeBallsOfItsColours) {
    GameScene game({.Fresh = true});
    game.Frame();
    GameController& c = game.Controller();

    EXPECT_EQ(c.Level, 1);
    ASSERT_EQ(c.CurrentLevel.size(), 1u);
    ASSERT_EQ(c.FieldBalls.size(), 3u);
    EXPECT_EQ(c.CardIndex, 0);
    ASSERT_TRUE(c.CurrntCard);
    EXPECT_TRUE(c.CurrntCard->Object().IsActiveSelf());
    EXPECT_EQ(c.CurrentGameStatus, ballorder::GameStatus::Playing);
    std::vector<int32_t> ballColours;
    for (const auto& ball : c.FieldBalls) ballColours.push_back(ball->BallType);
    EXPECT_EQ(ColourCounts(ballColours), ColourCounts(c.CurrntCard->BallTypes));
    // Nothing is written by a first run; the default answers.
    EXPECT_EQ(game.StoredLevel(), -12345);

    // These settings are what the timing checks rest on: 1.5 game seconds pass for each real
    // second, spread over 60 frames.
    const platform::Time& time = game.Engine().GetTime();
    EXPECT_EQ(time.TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.5f);

    auto reports = game.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Name, "GameStarted");
    EXPECT_EQ(reports[0].Args, nlohmann::json::array({"1"}));

    // The card colours its sprites from the palette at its first frame.
    game.Frame();
    // A ball type is an index into this palette, and `at` throws if a card holds a type outside
    // it.
    const auto& palette = ballorder::BallResManage::Instance->Colors;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.CurrntCard->BallRenderers[i]->GetColor(), palette.at(static_cast<size_t>(c.CurrntCard->BallTypes[i])));
    }
}

// `Stored` is the level number in the store before the scene starts, `Cards` the number of cards
// it must produce: 3 gives 3, 12 gives 12, and 20 is capped at 12.
struct StoredLevelCase {
    int32_t Stored;
    size_t Cards;
};

class StoredLevel : public testing::TestWithParam<StoredLevelCase> {};

TEST_P(StoredLevel, GivesMinOfLevelAndTwelveCardsAndReportsTheStoredNumber) {
    const StoredLevelCase& param = GetParam();
    GameScene game({.StoredLevel = param.Stored});
    game.Frame();
    GameController& c = game.Controller();

    // The cap applies to the cards alone. Stored level 20 still plays as level 20, with 12 cards
    // and 36 balls.
    EXPECT_EQ(c.Level, param.Stored);
    ASSERT_EQ(c.CurrentLevel.size(), param.Cards);
    ASSERT_EQ(c.FieldBalls.size(), param.Cards * 3);
    // `wanted` joins the colours of all cards and `made` those of all balls; equal counts mean
    // that the cards can be filled from the board with no ball left over.
    std::vector<int32_t> wanted, made;
    for (const auto& card : c.CurrentLevel) wanted.insert(wanted.end(), card->BallTypes.begin(), card->BallTypes.end());
    for (const auto& ball : c.FieldBalls) made.push_back(ball->BallType);
    EXPECT_EQ(ColourCounts(made), ColourCounts(wanted));
    // Only the first card is shown; the rest wait hidden at the card position.
    const Vec3 cardPosition = game.Find("/CardPosition").GetTransform().GetPosition();
    for (size_t i = 0; i < c.CurrentLevel.size(); ++i) {
        EXPECT_EQ(c.CurrentLevel[i]->Object().IsActiveSelf(), i == 0) << "card " << i;
        EXPECT_LT(glm::distance(c.CurrentLevel[i]->GetTransform().GetPosition(), cardPosition), 1e-4f);
    }
    auto reports = game.Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the number as text and without the cap: "20", not "12".
    EXPECT_EQ(reports[0].Args, nlohmann::json::array({std::to_string(param.Stored)}));
}

INSTANTIATE_TEST_SUITE_P(Table, StoredLevel,
                         testing::Values(StoredLevelCase{3, 3}, StoredLevelCase{12, 12}, StoredLevelCase{20, 12}));

class EmptyLevel : public testing::TestWithParam<int32_t> {};

// Zero and negative levels yield no cards, so the index is already past the end when the level
// starts. The win therefore comes within the first frame, and the recorder has to exist before the
// scene runs it.
TEST_P(EmptyLevel, IsWonAtTheFirstFrame) {
    StatusRecorder statuses(ballorder::MessageSystemEvents::Game::ChangeGameStatus);
    GameScene game({.StoredLevel = GetParam()});
    game.Frame();
    GameController& c = game.Controller();

    EXPECT_TRUE(c.CurrentLevel.empty());
    EXPECT_TRUE(c.FieldBalls.empty());
    EXPECT_FALSE(c.CurrntCard);
    EXPECT_EQ(c.CardIndex, 0);
    EXPECT_FALSE(game.Find("/FingerCanvas/ClickFinger").IsActiveSelf());
    EXPECT_TRUE(game.Find("/Confetti").IsActiveSelf());
    EXPECT_EQ(statuses.Statuses, std::vector<ballorder::GameStatus>{ballorder::GameStatus::Win});
    auto reports = game.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Name, "GameFinished");
    // For -5 the text parsed is [true, 100.0, "-5", null].
    EXPECT_EQ(reports[1].Args, nlohmann::json::parse(R"([true, 100.0, ")" + std::to_string(GetParam()) + R"(", null])"));
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyLevel, testing::Values(0, -5));

struct ScreenCase {
    int Width;
    int Height;
    float Factor;
};

class CameraFit : public testing::TestWithParam<ScreenCase> {};

// The factor is height over width, divided by 16/9. 1080 x 1920 gives exactly 1, 1080 x 2340 gives
// 2.1667 / 1.7778 = 1.21875, and 1536 x 2048 gives 1.3333 / 1.7778 = 0.75, so a squatter screen
// narrows the view.
TEST_P(CameraFit, ScalesTheFieldOfViewByTheScreensTallnessOverSixteenNinths) {
    const ScreenCase& param = GetParam();
    GameScene game({.StoredLevel = 1, .Width = param.Width, .Height = param.Height});
    // Read before the first frame, because that frame applies the fit and overwrites the scene's
    // own value.
    const float sceneFov = game.Camera().fieldOfView;
    game.Frame();
    EXPECT_NEAR(game.Camera().fieldOfView, sceneFov * param.Factor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraFit,
                         testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{1080, 2340, (2340.0f / 1080.0f) / 1.7777778f},
                                         ScreenCase{1536, 2048, 0.75f}));

TEST(LevelChange, NextLevelEventStoresOneMoreAndReloadsTheScene) {
    GameScene game({.StoredLevel = 12});
    game.Frame();
    platform::Ref<GameController> before = &game.Controller();

    // Notify runs its listeners before it returns, so the new number is stored by the next line
    // although no frame has run. The scene itself must survive the call, since a listener inside
    // it is still executing.
    ballorder::EventManager::Instance().Notify(ballorder::MessageSystemEvents::Game::NextLevel);
    EXPECT_EQ(game.StoredLevel(), 13);
    EXPECT_TRUE(before) << "the reload happens at the end of a frame, not inside the listener";
    game.Frame();
    EXPECT_FALSE(before);
    game.Frame();
    EXPECT_EQ(game.Controller().Level, 13);
    // Level 13 is past the cap, so the card count stays at 12 while the level number grows.
    EXPECT_EQ(game.Controller().CurrentLevel.size(), 12u);
}

// `After` is the number expected both in the store and in the reloaded controller.
struct KeyCase {
    int32_t Stored;
    int Key;
    int32_t After;
};

class LevelKey : public testing::TestWithParam<KeyCase> {};

// B, N and R change the stored number by -1, +1 and 0, held at the 32-bit limits, and reload.
TEST_P(LevelKey, ChangesTheStoredLevelWithoutOverflowAndReloads) {
    const KeyCase& param = GetParam();
    GameScene game({.StoredLevel = param.Stored});
    game.Frame();
    // At the limits the number does not change, so only the loss of the old controller shows that
    // the key still reloaded the scene.
    platform::Ref<GameController> before = &game.Controller();
    game.Engine().GetInput().PushKeyDown(param.Key);
    game.Frame();
    EXPECT_FALSE(before);
    EXPECT_EQ(game.StoredLevel(), param.After);
    game.Frame();
    EXPECT_EQ(game.Controller().Level, param.After);
}

// The ends of the range are tested from both sides: Max - 1 still steps up to Max, while Max stays
// where it is, and likewise for Min. A plain +1 or -1 at the limit would be signed overflow, which
// is undefined.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
INSTANTIATE_TEST_SUITE_P(Table, LevelKey,
                         testing::Values(KeyCase{5, 'n', 6}, KeyCase{5, 'b', 4}, KeyCase{5, 'r', 5}, KeyCase{1, 'b', 0},
                                         KeyCase{Max, 'n', Max}, KeyCase{Max - 1, 'n', Max}, KeyCase{Min, 'b', Min},
                                         KeyCase{Min + 1, 'b', Min}));

TEST(LevelChange, KeyCSendsTheCardAwayAndShowsTheNextThenWinsPastTheLast) {
    StatusRecorder statuses(ballorder::MessageSystemEvents::Game::ChangeGameStatus);
    GameScene game({.StoredLevel = 2});
    game.Frame();
    GameController& c = game.Controller();
    // Held separately, because the key makes the next card current while this one is still moving
    // away.
    platform::Ref<Card> first = c.CurrntCard;
    const Vec3 start = first->GetTransform().GetPosition();

    game.Engine().GetInput().PushKeyDown('c');
    game.Frame();
    EXPECT_EQ(c.CardIndex, 1);
    EXPECT_EQ(c.CurrntCard, c.CurrentLevel[1]);
    EXPECT_TRUE(c.CurrntCard->Object().IsActiveSelf());
    // The end position and angle are compared, so the run has to outlast the card's whole
    // movement.
    game.RunFor(2.1);
    // 4 left and 4 up, turned to 90 degrees about the forward axis; still in the scene.
    EXPECT_LT(glm::distance(first->GetTransform().GetPosition(), start + Vec3(-4.0f, 4.0f, 0.0f)), 1e-3f);
    EXPECT_NEAR(first->GetTransform().GetEulerAngles().z, 90.0f, 0.05f);
    EXPECT_TRUE(statuses.Statuses.empty());

    game.Engine().GetInput().PushKeyDown('c');
    game.Frame();
    // With two cards, index 2 is one past the last; reaching it is what brings the win.
    EXPECT_EQ(c.CardIndex, 2);
    EXPECT_EQ(c.CurrntCard, c.CurrentLevel[1]) << "the last card stays the current one after the win";
    EXPECT_EQ(statuses.Statuses, std::vector<ballorder::GameStatus>{ballorder::GameStatus::Win});
    EXPECT_EQ(c.CurrentGameStatus, ballorder::GameStatus::Win);
}

}  // namespace
}  // namespace gameplaytest
