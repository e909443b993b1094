// ToastCanvas: a transient line of text. Show replaces the text at once and keeps the toast up
// until the display time of every message shown so far has run out. Its object survives scene
// loads, and with it the count of pending display times and their routines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace platform {
class ComponentRegistry;
}

namespace ballorder {

class ToastCanvas : public platform::Component {
public:
    // The toast that came to life last; null once it is destroyed.
    static ToastCanvas* Instance();

    platform::Ref<platform::SceneObject> Toast;  // the visual, active while a message shows
    platform::Ref<platform::Label> ToastText;     // receives the message
    // For a scene that is loaded again and again: a toast coming to life while an earlier one
    // still lives removes its own object and leaves Instance to the earlier one, so reloads do
    // not pile up toasts (and a message shown before a reload still ends on time).
    bool OnlyTheFirstSurvives = false;

    void OnAwake() override;

    // Shows str for time seconds of scaled game time; returns at once.
    void Show(const std::string& str, float time);

    int32_t PendingShows() const { return ShowCounter; }

private:
    platform::Routine HideDelay(float time);

    int32_t ShowCounter = 0;
};

}  // namespace ballorder
