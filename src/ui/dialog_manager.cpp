/*
 * AddDialog builds the clone first and then passes it the parameters, even when they are null.
 */
#include "ui/dialog_manager.h"

#include "platform/runtime/runtime.h"
#include "platform/core/scene.h"

namespace ballorder {

void DialogManager::OnAwake() { Instance = this; }

platform::SceneObject& DialogManager::AddDialog(const platform::Template& dialog, std::shared_ptr<DialogParams> paramsDictionary) {
    platform::SceneObject& clone = Engine().GetScene().Instantiate(dialog, DialogsContainer.Get());
    // A clone without an IDialog component is still returned; its parameters are simply not
    // delivered.
    if (auto* receiver = clone.GetComponent<IDialog>()) receiver->SetDialogParams(std::move(paramsDictionary));
    return clone;
}

}  // namespace ballorder
