// The HUD in the game scene: its title, and the finish dialog that follows a win 2.5 s of game
// time later (at the game's time scale of 1.5, so 1.67 s of real time).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hud_scene.h"
#include "platform/ui/canvas_draw_list.h"

namespace ballorder::testing {
namespace {

constexpr double cDelay = 2.5;
constexpr double cSlack = 1e-6;  // game time sums 0.025-s frames in float steps

// What the canvas shows, one line per draw item, to compare two frames.
std::vector<std::string> Visible(platform::Runtime& runtime) {
    std::vector<std::string> lines;
    for (const auto& item : platform::CollectCanvasDrawList(runtime.GetScene(), runtime.GetScreen())) {
        std::ostringstream line;
        line << static_cast<int>(item.Kind) << " '" << item.Text << "' " << item.Rect.X << ',' << item.Rect.Y << ' '
             << item.Rect.Width << 'x' << item.Rect.Height << " a" << item.Tint.A;
        lines.push_back(line.str());
    }
    return lines;
}

struct TitleCase {
    std::optional<int32_t> Stored;  // nothing stored: the store's default
    std::string Title;

    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.Title; }
};

class LevelTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(LevelTitleTest, FirstFrameShowsTheStoredLevel) {
    HudScene scene;
    if (GetParam().Stored) scene.StoreLevel(*GetParam().Stored);
    scene.Start();
    EXPECT_EQ(scene.Title(), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, LevelTitleTest,
                         ::testing::Values(TitleCase{12, "LEVEL 12"}, TitleCase{0, "LEVEL 0"}, TitleCase{-3, "LEVEL -3"},
                                           TitleCase{std::nullopt, "LEVEL 1"}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                             if (!info.param.Stored) return std::string("NothingStored");
                             int32_t level = *info.param.Stored;
                             return (level < 0 ? "StoredMinus" : "Stored") + std::to_string(level < 0 ? -level : level);
                         });

// A reload ends a frame and that frame is drawn before the new HUD's first frame: the title must
// already carry the number then.
TEST(LevelTitleReloadTest, TheFrameThatEndsAReloadShowsTheNewNumber) {
    HudScene scene;
    scene.StoreLevel(4);
    scene.Start();
    EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel);
    scene.Step();  // the reload completes at the end of this frame
    ASSERT_EQ(scene.StoredLevel(), 5);
    EXPECT_EQ(scene.Title(), "LEVEL 5");
    scene.Step();
    EXPECT_EQ(scene.Title(), "LEVEL 5");
}

TEST(FinishDialogTimingTest, AppearsTwoAndAHalfSecondsOfGameTimeAfterTheWin) {
    HudScene scene;
    scene.StoreLevel(7);
    scene.Start();
    ASSERT_FALSE(scene.FinishDialogObject().IsActiveSelf());

    const double winAt = scene.GameTime();
    const double realAt = scene.Engine().GetTime().RealTime();
    scene.PostWin();
    EXPECT_FALSE(scene.FinishDialogObject().IsActiveSelf()) << "not inside the post";

    // Frame by frame: hidden while less than 2.5 s have passed, shown at the first frame past it.
    while (scene.GameTime() - winAt < cDelay - cSlack) {
        EXPECT_FALSE(scene.FinishDialogObject().IsActiveSelf()) << "at " << scene.GameTime() - winAt << " s";
        scene.Step();
    }
    EXPECT_TRUE(scene.FinishDialogObject().IsActiveInHierarchy()) << "at " << scene.GameTime() - winAt << " s";
    EXPECT_NEAR(scene.Engine().GetTime().RealTime() - realAt, cDelay / HudScene::cTimeScale, 1.0 / 60.0);
    // The win neither retitles the level nor touches its number.
    EXPECT_EQ(scene.Title(), "LEVEL 7");
    EXPECT_EQ(scene.StoredLevel(), 7);
}

TEST(FinishDialogTimingTest, ASecondWinOneSecondLaterChangesNothingVisible) {
    HudScene scene;
    scene.Start();
    const double firstAt = scene.GameTime();
    scene.PostWin();
    scene.StepUntil(firstAt, 1.0);
    const double secondAt = scene.GameTime();
    scene.PostWin();

    // The first win's call is not replaced by the second's: the dialog is up at 2.5 s.
    scene.StepUntil(firstAt, cDelay - cSlack);
    ASSERT_TRUE(scene.FinishDialogObject().IsActiveSelf());
    scene.Step(2);  // the dialog's own first frames
    const std::vector<std::string> shown = Visible(scene.Engine());

    // The second call comes due and finds it already up.
    scene.StepUntil(secondAt, cDelay - cSlack);
    scene.Step(2);
    EXPECT_TRUE(scene.FinishDialogObject().IsActiveSelf());
    EXPECT_EQ(Visible(scene.Engine()), shown);
    EXPECT_EQ(scene.Engine().Routines().Count(), 0u);
}

TEST(FinishDialogTimingTest, ASceneReloadDuringTheWaitLeavesNoDialogAndNoPendingCall) {
    HudScene scene;
    scene.Start();
    const double winAt = scene.GameTime();
    scene.PostWin();
    scene.StepUntil(winAt, 1.0);
    ASSERT_EQ(scene.Engine().Routines().Count(), 1u);

    scene.Engine().LoadScene("Game");
    scene.Step();  // the reload happens at the end of this frame
    EXPECT_EQ(scene.Engine().Routines().Count(), 0u);

    scene.StepUntil(winAt, cDelay + 1.0);
    EXPECT_FALSE(scene.FinishDialogObject().IsActiveSelf());
    EXPECT_EQ(scene.Engine().Routines().Count(), 0u);
    // Only the new HUD listens.
    EXPECT_EQ(EventManager::Instance().Listeners(MessageSystemEvents::Game::ChangeGameStatus).size(), 1u);
}

struct StatusCase {
    std::string Name;
    std::optional<EventMessage> Envelope;  // nullopt: a post without an envelope
    bool ShowsDialog;

    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.Name; }
};

class StatusPostTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusPostTest, OnlyAWinBringsUpTheDialog) {
    HudScene scene;
    scene.StoreLevel(3);
    scene.Start();
    const double postedAt = scene.GameTime();
    scene.PostStatus(GetParam().Envelope ? &*GetParam().Envelope : nullptr);
    scene.StepUntil(postedAt, cDelay + 1.0);

    EXPECT_EQ(scene.FinishDialogObject().IsActiveSelf(), GetParam().ShowsDialog);
    EXPECT_EQ(scene.Engine().Routines().Count(), 0u);
    EXPECT_EQ(scene.Title(), "LEVEL 3");
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusPostTest,
    ::testing::Values(StatusCase{"Fail", EventMessage(GameStatus::Fail), false},
                      StatusCase{"Playing", EventMessage(GameStatus::Playing), false},
                      StatusCase{"EmptyEnvelope", EventMessage(), false},
                      StatusCase{"NoEnvelope", std::nullopt, false},
                      StatusCase{"FailAsPlainInteger", EventMessage(int32_t{1}), false},
                      StatusCase{"WinAsPlainInteger", EventMessage(int32_t{2}), true}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace ballorder::testing
