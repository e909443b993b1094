// The shipped game scene with a recording sound player, and small helpers for the presentation's
// tests: a wrong order for a card, a press on a HUD element by its pixel.
#pragma once

#include <algorithm>

#include "gameplay/game_scene_fixture.h"
#include "platform/backend/recording_sound_player.h"
#include "presentation/sound_module.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace presentationtest {

using gameplaytest::GameScene;
using gameplaytest::SceneOptions;

inline platform::RecordingSoundPlayer& RecordSounds(GameScene& game) {
    auto player = std::make_unique<platform::RecordingSoundPlayer>(&game.Engine().GetTime());
    platform::RecordingSoundPlayer& recorder = *player;
    game.Engine().AddModule(std::make_unique<ballorder::SoundModule>(std::move(player)));
    return recorder;
}

// The card's colours in an order the card does not ask for (the level's balls suffice for it).
inline std::vector<int32_t> WrongOrder(const std::vector<int32_t>& card) {
    std::vector<int32_t> order = card;
    std::rotate(order.begin(), order.begin() + 1, order.end());
    if (order == card) std::reverse(order.begin(), order.end());
    return order;
}

// A press and release at the centre of a UI element, as a finger would make it.
inline void PressUi(GameScene& game, const std::string& path, int holdFrames = 2) {
    platform::RectTransform* rect = game.Find(path).GetComponent<platform::RectTransform>();
    const platform::UiRect r = rect->ScreenRect();
    const platform::Vec2 centre{r.X + r.Width / 2, r.Y + r.Height / 2};
    game.Engine().GetInput().PushTouchDown(0, centre);
    game.Frames(holdFrames);
    game.Engine().GetInput().PushTouchUp(0, centre);
    game.Frames(2);
}

}  // namespace presentationtest
