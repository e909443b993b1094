/*
 * Ties the UI components' names to their types, with two kinds of entry: Field for members that
 * are set and Method for functions that can be called by name. A button's action must be listed as
 * a Method to be found that way.
 */
#include "ui/register_ui_game_components.h"

#include "platform/core/component_registry.h"
#include "ui/clickable_button.h"
#include "ui/dialog_manager.h"
#include "ui/fail_dialog.h"
#include "ui/finish_all_level_dialog.h"
#include "ui/finish_dialog.h"
#include "ui/game_ui_controller.h"
#include "ui/text_mesh_sorting.h"

namespace ballorder {

void RegisterUiGameComponents(platform::ComponentRegistry& registry) {
    // The field "FinishDialog" is the HUD's handle to a scene object; the component type
    // registered next merely shares the name.
    registry.Register<GameUIController>("GameUIController")
        .Field("LevelTitle", &GameUIController::LevelTitle)
        .Field("FinishDialog", &GameUIController::FinishDialog)
        .Method("Replay", &GameUIController::Replay)
        .Method("Next", &GameUIController::Next);
    registry.Register<FinishDialog>("FinishDialog").Method("NextLevel", &FinishDialog::NextLevel);
    // "Replay" is registered separately for each type that has it; here all three post the same
    // message.
    registry.Register<FailDialog>("FailDialog").Method("Replay", &FailDialog::Replay);
    registry.Register<FinishAllLevelDialog>("FinishAllLevelDialog")
        .Method("Replay", &FinishAllLevelDialog::Replay)
        .Method("GoAppStore", &FinishAllLevelDialog::GoAppStore);
    registry.Register<DialogManager>("DialogManager").Field("DialogsContainer", &DialogManager::DialogsContainer);
    // Step must not be zero: the face would never leave Offset, and with a positive Offset no
    // release could reach the 0.75 limit.
    registry.Register<ClickableButton>("ClickableButton")
        .Field("Offset", &ClickableButton::Offset)
        .Field("Step", &ClickableButton::Step, platform::NotZero<float>())
        .Field("ButtonTop", &ClickableButton::ButtonTop)
        .Field("ButtonBottom", &ClickableButton::ButtonBottom)
        .Field("OnClick", &ClickableButton::OnClick);
    registry.Register<TextMeshSorting>("TextMeshSorting")
        .Field("SortingLayerName", &TextMeshSorting::SortingLayerName)
        .Field("SortingOrder", &TextMeshSorting::SortingOrder);
}

}  // namespace ballorder
