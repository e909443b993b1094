// The Game scene carries the toast: the kit's toast has its instance there, shows over the game, and
// one toast lives on across level reloads, its pending display time with it.
#include "gameplay/game_scene_fixture.h"
#include "kit/toast_canvas.h"
#include "platform/ui/label.h"

namespace gameplaytest {
namespace {

TEST(Toast, TheGameSceneHasOneToastThatOutlivesLevelChanges) {
    GameScene game({.StoredLevel = 2});
    game.Frame();
    ballorder::ToastCanvas* toast = ballorder::ToastCanvas::Instance();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->Toast);
    ASSERT_TRUE(toast->ToastText);
    EXPECT_FALSE(toast->Toast->IsActiveSelf()) << "hidden until something is shown";

    toast->Show("hello", 1.5f);
    EXPECT_TRUE(toast->Toast->IsActiveInHierarchy());
    EXPECT_EQ(toast->ToastText->text, "hello");
    const double shownAt = game.Now();

    for (int level = 3; level <= 5; ++level) {
        game.Engine().GetInput().PushKeyDown('n');
        game.Frames(2);
        ASSERT_EQ(game.Controller().Level, level);
        EXPECT_EQ(game.Engine().GetScene().FindAll<ballorder::ToastCanvas>().size(), 1u) << "level " << level;
        EXPECT_EQ(ballorder::ToastCanvas::Instance(), toast);
    }
    EXPECT_TRUE(toast->Toast->IsActiveSelf());
    game.RunFor(1.5 - (game.Now() - shownAt) + 0.05);
    EXPECT_FALSE(toast->Toast->IsActiveSelf());
}

}  // namespace
}  // namespace gameplaytest
