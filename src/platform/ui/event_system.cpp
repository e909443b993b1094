/*
 * Turns the frame's touches or mouse state into down, up, click, enter and exit calls. OnUpdate
 * lets one system per scene run ProcessPointers, which passes pointers on to ProcessTouch or
 * ProcessMouse; these raycast and drive UpdateHover, Press and Release over a PointerState kept
 * per pointer id between frames. Handlers run in the middle of this and may destroy objects or
 * disable the system, so targets are held as Refs and the pointers map is not cleared until
 * dispatch ends.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <set>

#include "platform/core/guard.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_raycast.h"

namespace platform {
namespace {

template <class Handler>
bool Handles(const SceneObject& object) {
    // Looks only at whether the object is active; whether a handler is enabled is checked later,
    // in Send.
    if (!object.IsActiveInHierarchy()) return false;
    return !object.GetComponents<Handler>().empty();
}

// The nearest object from start upwards that handles the event.
template <class Handler>
SceneObject* FindHandler(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->GetParent()) {
        if (Handles<Handler>(t->Object())) return &t->Object();
    }
    return nullptr;
}

// Calls every active handler of the object, each in a guard so one failing handler spares the rest.
template <class Handler, class Call>
void Send(SceneObject* object, const char* hook, Call call) {
    // Checked again here because an earlier handler in the same dispatch may have deactivated the
    // object.
    if (!object || !object->IsActiveInHierarchy()) return;
    for (Handler* handler : object->GetComponents<Handler>()) {
        // The handler interfaces do not derive from Component, so a cross-cast is needed to reach
        // the enabled state and the guard.
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !component->IsActiveAndEnabled()) continue;
        CallGuarded(*component, hook, [&] { call(*handler); });
    }
}

// Hit first, root last; empty when nothing was hit. UpdateHover relies on this order.
std::vector<Ref<SceneObject>> ChainOf(SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent()) chain.emplace_back(&t->Object());
    return chain;
}

}  // namespace

EventSystem* EventSystem::Find(Scene& scene) {
    for (EventSystem* system : scene.FindAll<EventSystem>()) {
        if (system->IsActiveAndEnabled()) return system;
    }
    return nullptr;
}

SceneObject* EventSystem::Raycast(Vec2 screenPoint) const {
    return RaycastUi(Object().GetScene(), Engine().GetScreen(), screenPoint);
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
    const Input& input = Engine().GetInput();
    if (pointerId == MousePointerId) return Raycast(input.MousePosition()) != nullptr;
    for (const Touch& touch : input.Touches()) {
        if (touch.FingerId == pointerId) return Raycast(touch.Position) != nullptr;
    }
    return false;
}

void EventSystem::OnUpdate() {
    if (Find(Object().GetScene()) != this) return;
    ProcessPointers();
}

void EventSystem::OnDisable() {
    // Clearing now would pull the pointer state out from under the dispatch that disabled us.
    if (processing) forgetPointers = true;
    else pointers.clear();
}

void EventSystem::ProcessPointers() {
    const Input& input = Engine().GetInput();
    processing = true;
    std::set<int> seen;
    if (input.TouchCount() > 0) {
        // Copied: a handler may push input for the next frame, which must not move this one.
        std::vector<Touch> touches = input.Touches();
        for (const Touch& touch : touches) {
            seen.insert(touch.FingerId);
            ProcessTouch(touch);
        }
    } else {
        ProcessMouse();
    }
    // A finger that vanished without an end: let go of what it held, with no click.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (it->first == MousePointerId || seen.count(it->first)) {
            ++it;
            continue;
        }
        // No current position is stored for a finger, so the press position stands in for both.
        PointerEvent event{it->first, it->second.PressPosition, it->second.PressPosition};
        Release(it->second, nullptr, event, false);
        UpdateHover(it->second, nullptr, event);
        // Erased last, since both calls above work on this entry.
        it = pointers.erase(it);
    }
    processing = false;
    if (forgetPointers) {
        forgetPointers = false;
        pointers.clear();
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    // Creates the entry on first contact. References into a std::map survive other insertions, and
    // OnDisable puts off clearing, so state stays valid while handlers run.
    PointerState& state = pointers[touch.FingerId];
    PointerEvent event{touch.FingerId, touch.Position, state.PressPosition};
    switch (touch.Phase) {
        case TouchPhase::Began: {
            SceneObject* hit = Raycast(touch.Position);
            // A second Began without an end in between closes the old press first, without a
            // click, so its target still gets its up.
            if (state.Pressed) Release(state, nullptr, event, false);
            UpdateHover(state, hit, event);
            Press(state, hit, event);
            break;
        }
        case TouchPhase::Moved:
            UpdateHover(state, Raycast(touch.Position), event);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            const bool ended = touch.Phase == TouchPhase::Ended;
            // Only a click needs to know what the finger left over.
            if (state.Pressed) Release(state, ended ? Raycast(touch.Position) : nullptr, event, ended);
            // A lifted finger hovers nothing.
            UpdateHover(state, nullptr, event);
            // state dangles from here on, so this comes last; the same finger id starts afresh
            // next time.
            pointers.erase(touch.FingerId);
            break;
        }
    }
}

void EventSystem::ProcessMouse() {
    const Input& input = Engine().GetInput();
    const Vec2 position = input.MousePosition();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    auto known = pointers.find(MousePointerId);
    // Skips the raycast for a still mouse. The entry must exist already, so the first frame casts
    // even if the mouse sits at CastAt's default of zero.
    if (known != pointers.end() && known->second.CastAt == position && !down && !up) return;
    PointerState& state = pointers[MousePointerId];
    state.CastAt = position;
    PointerEvent event{MousePointerId, position, state.PressPosition};
    SceneObject* hit = Raycast(event.Position);
    UpdateHover(state, hit, event);
    // A press and release within one frame both run, in that order, and can make a click. An up
    // without a recorded press is ignored.
    if (down) Press(state, hit, event);
    if (up && state.Pressed) Release(state, hit, event, true);
}

// event is not const because the press position is set in it too; a release later in the same
// frame then reports the new press, not the last one.
void EventSystem::Press(PointerState& state, SceneObject* hit, PointerEvent& event) {
    state.Pressed = true;
    state.PressPosition = event.Position;
    event.PressPosition = event.Position;
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    // An element that takes only clicks still owns the press, so its up arrives.
    state.PressTarget = down ? down : click;
    state.ClickTarget = click;
    Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Release(PointerState& state, SceneObject* hit, const PointerEvent& event, bool mayClick) {
    // The press is copied out and cleared before any handler runs. hit becomes a Ref because the
    // up handler may destroy it; the click is then dropped.
    Ref<SceneObject> hitRef(hit);
    Ref<SceneObject> pressed = state.PressTarget;
    Ref<SceneObject> clickTarget = state.ClickTarget;
    state.Pressed = false;
    state.PressTarget = nullptr;
    state.ClickTarget = nullptr;
    Send<IPointerUpHandler>(pressed.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    if (!mayClick || !clickTarget || !hitRef) return;
    // Compares handlers, not raw hits: pressing a button's icon and releasing on its text still
    // clicks, as both lead up to the button.
    if (FindHandler<IPointerClickHandler>(hitRef.Get()) != clickTarget.Get()) return;
    Send<IPointerClickHandler>(clickTarget.Get(), "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
}

void EventSystem::UpdateHover(PointerState& state, SceneObject* hit, const PointerEvent& event) {
    std::vector<Ref<SceneObject>> now = ChainOf(hit);
    if (now == state.Hovered) return;
    std::vector<Ref<SceneObject>> before = std::move(state.Hovered);
    state.Hovered = now;
    auto contains = [](const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    // Leaving a child for its sibling does not leave their common parent.
    for (const Ref<SceneObject>& old : before) {
        if (!contains(now, old)) Send<IPointerExitHandler>(old.Get(), "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    }
    // Enter runs from the outermost object inwards, exit from the innermost outwards. Moving from
    // an icon to a text in the same button sends exit to the icon and enter to the text; the
    // button hears nothing.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (!contains(before, *it)) Send<IPointerEnterHandler>(it->Get(), "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
}

}  // namespace platform
