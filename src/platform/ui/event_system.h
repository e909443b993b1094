// EventSystem: the scene component that turns this frame's pointers into UI events, in its
// update hook. Touches are handled when there are any, else the left mouse button (a touch
// screen's synthetic mouse never doubles a tap). A press sends down to the element under it; the
// release sends up to that same element and click when it ends over the element that would have
// taken the click; exit reaches the elements the pointer stops hovering (a touch hovers only
// while the finger is down). The ray under a pointer is cast only when it moves, presses or lets
// go (and once for the mouse when the system starts), so a pointer that stays put costs nothing
// and keeps its hover. Only the scene's first active EventSystem does this. Holds only handles,
// so a reload or a destroyed element leaves nothing dangling.
#pragma once

#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"

namespace platform {

class Scene;

class EventSystem : public Component {
public:
    // The scene's first active event system, or nullptr when it has none.
    static EventSystem* Find(Scene& scene);

    // Whether the touch with this finger id (or the mouse, for MousePointerId) is over a UI
    // raycast target now; false for a finger that is not touching.
    bool IsPointerOverInterface(int pointerId) const;

    void OnUpdate() override;
    void OnDisable() override;

    // Dispatches this frame's pointer events (the update hook calls it).
    void ProcessPointers();

private:
    struct PointerState {
        bool Pressed = false;
        Vec2 PressPosition{0.0f};
        Ref<SceneObject> PressTarget;
        Ref<SceneObject> ClickTarget;
        std::vector<Ref<SceneObject>> Hovered;  // element under the pointer, then its ancestors
        Vec2 CastAt{0.0f};                      // where the last ray was cast
    };

    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void Press(PointerState& state, SceneObject* hit, PointerEvent& event);
    void Release(PointerState& state, SceneObject* hit, const PointerEvent& event, bool mayClick);
    void UpdateHover(PointerState& state, SceneObject* hit, const PointerEvent& event);
    SceneObject* Raycast(Vec2 screenPoint) const;

    std::map<int, PointerState> pointers;
    bool processing = false;   // a handler may disable this system mid-dispatch
    bool forgetPointers = false;
};

}  // namespace platform
