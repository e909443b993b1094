// DialogManager: clones dialog templates under its container and hands each clone its opener's
// parameters through IDialog. Instance is the manager that came to life last; it is a handle,
// so once that manager's scene is gone it reads null (until the next manager comes to life)
// instead of pointing at freed memory.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "ui/i_dialog.h"

namespace ballorder {

class DialogManager : public platform::Component {
public:
    inline static platform::Ref<DialogManager> Instance;

    // Scene field: parent of every cloned dialog.
    platform::Ref<platform::SceneObject> DialogsContainer;

    void OnAwake() override;

    // The clone keeps the template's local pose under DialogsContainer (at the scene root when
    // the container is gone). Throws SceneError when the template cannot be built.
    platform::SceneObject& AddDialog(const platform::Template& dialog, std::shared_ptr<DialogParams> paramsDictionary = nullptr);
};

}  // namespace ballorder
