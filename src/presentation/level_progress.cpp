/*
 * Each frame the label is rebuilt from the controller the watch finds, or emptied when there is no
 * card to count.
 */
#include "presentation/level_progress.h"

#include <algorithm>
#include <string>

namespace ballorder {

void LevelProgress::OnUpdate() {
    platform::Label* label = Text.Get();
    if (!label) return;
    const GameController* game = watch.Controller(Object().GetScene());
    const bool dialogOpen = HideWhile && HideWhile->IsActiveInHierarchy();
    if (!game || game->CardIndex < 0 || game->CurrentLevel.empty() || dialogOpen) {
        label->text.clear();
        return;
    }
    const auto cards = static_cast<int32_t>(game->CurrentLevel.size());
    // CardIndex counts from 0: index 2 of 12 reads "3 / 12", and an index of 12 still reads "12 /
    // 12".
    const int32_t shown = std::min(game->CardIndex + 1, cards);
    label->text = std::to_string(shown) + " / " + std::to_string(cards);
}

}  // namespace ballorder
