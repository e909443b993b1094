// Every place that posts "Game.Replay" or "Game.NextLevel" reaches the game controller's own
// listeners in the shipped scene: the level is reloaded, unchanged or one further.
#include <ostream>

#include "gameplay/game_scene_fixture.h"
#include "platform/ui/rect_transform.h"
#include "ui/clickable_button.h"
#include "ui/dialog_manager.h"
#include "ui/game_ui_controller.h"

namespace gameplaytest {
namespace {

// The rect's corner plus half its size, in the coordinates that the mouse input takes. The object
// must have a RectTransform, as the result of the lookup is used unchecked.
platform::Vec2 MiddleOf(platform::SceneObject& object) {
    const platform::UiRect rect = object.GetComponent<platform::RectTransform>()->ScreenRect();
    return {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
}

// Holds a press-down button until its face is down, then lets go.
void Press(GameScene& game, platform::SceneObject& buttonObject) {
    auto* button = buttonObject.GetComponent<ballorder::ClickableButton>();
    ASSERT_NE(button, nullptr) << buttonObject.Path();
    // Computed once, so that the press and the release land on the same point even though the
    // button's face moves in between.
    const platform::Vec2 at = MiddleOf(buttonObject);
    game.Engine().GetInput().PushMouseDown(0, at);
    // The offset falls to 0 as the face goes down. Thirty frames bound the wait, so a button that
    // never moves cannot hang the test; it is let go all the same and the caller's reload check
    // decides.
    for (int frame = 0; frame < 30 && button->GetCurrentOffset() > 0.0f; ++frame) game.Frame();
    game.Engine().GetInput().PushMouseUp(0, at);
    game.Frame();
}

// The dialog is cloned from its template, so the button is looked up under the clone's own path.
// The two frames let the new dialog come up before it is pressed.
void PressDialogButton(GameScene& game, const std::string& dialog, const std::string& button) {
    platform::SceneObject& clone =
        ballorder::DialogManager::Instance->AddDialog(game.Engine().GetScene().FindTemplate(dialog), nullptr);
    game.Frames(2);
    Press(game, game.Find(clone.Path() + "/" + button));
}

// `Post` is a plain function pointer, so the lambdas in the table cannot capture anything and get
// all they need from the scene passed in.
struct SourceCase {
    std::string Name;
    void (*Post)(GameScene&);
    int32_t LevelAfter;  // from 6
    friend void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.Name; }
};

class LevelChangeSource : public testing::TestWithParam<SourceCase> {};

TEST_P(LevelChangeSource, ReloadsTheSceneThroughTheControllersListener) {
    GameScene game({.StoredLevel = 6});
    game.Frames(3);
    // The Ref goes null when the old scene's controller is destroyed, which is the proof of a
    // reload. A replay leaves the level number at 6, so the number alone could not show it.
    platform::Ref<GameController> before = &game.Controller();
    GetParam().Post(game);
    game.Frame();
    EXPECT_FALSE(before) << "the scene was not reloaded";
    EXPECT_EQ(game.StoredLevel(), GetParam().LevelAfter);
    // The first frame ends with the reload; the new controller sets up its level in this second
    // one.
    game.Frame();
    EXPECT_EQ(game.Controller().Level, GetParam().LevelAfter);
    EXPECT_EQ(game.Controller().CurrentLevel.size(), static_cast<size_t>(GetParam().LevelAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LevelChangeSource,
    testing::Values(
        SourceCase{"HudReplayButton",
                   [](GameScene& g) {
                       // No frame follows the release here: the frame that the test runs after
                       // `Post` handles it.
                       const platform::Vec2 at = MiddleOf(g.Find("/HUD/ReplayButton"));
                       g.Engine().GetInput().PushMouseDown(0, at);
                       g.Frame();
                       g.Engine().GetInput().PushMouseUp(0, at);
                   },
                   6},
        SourceCase{"FailDialogReplay", [](GameScene& g) { PressDialogButton(g, "FailDialog", "Panel/ReplayButton"); }, 6},
        SourceCase{"AllLevelsDialogReplay",
                   [](GameScene& g) { PressDialogButton(g, "FinishAllLevelDialog", "Panel/ReplayButton"); }, 6},
        SourceCase{"KeyR", [](GameScene& g) { g.Engine().GetInput().PushKeyDown('r'); }, 6},
        SourceCase{"FinishDialogNext",
                   [](GameScene& g) {
                       // This dialog is already part of the HUD, so it is switched on and not
                       // cloned like the others.
                       g.Find("/HUD/FinishDialog").SetActive(true);
                       g.Frames(2);
                       Press(g, g.Find("/HUD/FinishDialog/Panel/NextButton"));
                   },
                   7},
        SourceCase{"HudNext", [](GameScene& g) { g.Find("/HUD").GetComponent<ballorder::GameUIController>()->Next(); }, 7}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace gameplaytest
