/*
 * Collects raw input events in a queue and turns them into one snapshot per frame. The Push
 * methods only append; the state that the getters read changes in BeginFrame, which drops finished
 * fingers, clears the one-frame flags, replays the queue in order and then rebuilds the touch
 * list. Fingers live in a map between frames, so that each touch is seen as Began before it is
 * seen as Ended or Canceled, even when both events arrive together.
 */
#include "platform/input/input.h"

namespace platform {

void Input::PushTouchDown(int fingerId, Vec2 position, float pressure) {
    queue.push_back({RawEvent::Kind::TouchDown, fingerId, position, pressure});
}
void Input::PushTouchMove(int fingerId, Vec2 position, float pressure) {
    queue.push_back({RawEvent::Kind::TouchMove, fingerId, position, pressure});
}
void Input::PushTouchUp(int fingerId, Vec2 position) { queue.push_back({RawEvent::Kind::TouchUp, fingerId, position, 0.0f}); }
void Input::PushTouchCancel(int fingerId) { queue.push_back({RawEvent::Kind::TouchCancel, fingerId, {}, 0.0f}); }
void Input::PushMouseDown(int button, Vec2 position) { queue.push_back({RawEvent::Kind::MouseDown, button, position, 1.0f}); }
void Input::PushMouseUp(int button, Vec2 position) { queue.push_back({RawEvent::Kind::MouseUp, button, position, 0.0f}); }
void Input::PushMouseMove(Vec2 position) { queue.push_back({RawEvent::Kind::MouseMove, 0, position, 0.0f}); }
void Input::PushKeyDown(int key) { queue.push_back({RawEvent::Kind::Key, key, {}, 0.0f}); }

// Buttons outside 0 to 2 read as not pressed instead of indexing past the arrays.
bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp[button]; }

void Input::BeginFrame() {
    // Fingers reported Ended or Canceled last frame are gone now.
    for (auto it = fingers.begin(); it != fingers.end();) {
        // A finger that went down and up within one frame was only reported as Began, so it stays
        // one more frame to be reported as Ended. This test needs last frame's BeganThisFrame and
        // must run before the loop below clears it.
        bool reportedEnd = (it->second.Lifted || it->second.Canceled) && !it->second.BeganThisFrame;
        it = reportedEnd ? fingers.erase(it) : std::next(it);
    }
    for (auto& [id, finger] : fingers) {
        finger.BeganThisFrame = false;
        finger.Moved = false;
    }
    for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
    keysDown.clear();

    // Events that must wait for a later frame: a finger touching down again before its earlier
    // touch was reported Ended, for one.
    std::vector<RawEvent> later;
    for (const RawEvent& e : queue) {
        // Once one touch event waits, the touch events behind it wait too, whatever their finger,
        // so their order holds. Mouse and key events are still handled now.
        if (!later.empty() && (e.What == RawEvent::Kind::TouchDown || e.What == RawEvent::Kind::TouchMove ||
                               e.What == RawEvent::Kind::TouchUp || e.What == RawEvent::Kind::TouchCancel)) {
            later.push_back(e);
            continue;
        }
        switch (e.What) {
            case RawEvent::Kind::TouchDown: {
                auto it = fingers.find(e.Id);
                // The old touch still has its end to report. For down, up, down in one frame, the
                // first frame shows Began, the second Ended, and the third drops the old finger
                // and shows Began for the second down.
                if (it != fingers.end() && (it->second.Lifted || it->second.Canceled)) {
                    later.push_back(e);
                    break;
                }
                Finger& f = fingers[e.Id];
                // Replaces the whole record, with only BeganThisFrame set. A repeated down for a
                // finger still held therefore starts it again as Began.
                f = Finger{e.Position, e.Pressure, false, true, false, false};
                if (e.Id == 0) mousePosition = e.Position;
                break;
            }
            case RawEvent::Kind::TouchMove: {
                auto it = fingers.find(e.Id);
                // A move for an unknown or finished finger is ignored, so it cannot create a touch
                // that never began.
                if (it == fingers.end() || it->second.Lifted || it->second.Canceled) break;
                // Compared before the position is overwritten. Moved then stays set for the frame,
                // even if the finger returns to where it started.
                if (it->second.Position != e.Position) it->second.Moved = true;
                it->second.Position = e.Position;
                it->second.Pressure = e.Pressure;
                if (e.Id == 0) mousePosition = e.Position;
                break;
            }
            case RawEvent::Kind::TouchUp: {
                auto it = fingers.find(e.Id);
                if (it == fingers.end() || it->second.Lifted) break;
                it->second.Position = e.Position;
                // The finger is kept in the map, because the list built below still has to report
                // its end.
                it->second.Lifted = true;
                if (e.Id == 0) mousePosition = e.Position;
                break;
            }
            case RawEvent::Kind::TouchCancel: {
                auto it = fingers.find(e.Id);
                // The position stays where it was, since a cancel event carries none.
                if (it != fingers.end()) it->second.Canceled = true;
                break;
            }
            case RawEvent::Kind::MouseDown:
                if (e.Id >= 0 && e.Id < 3) {
                    mouseDown[e.Id] = true;
                    mouseHeld[e.Id] = true;
                }
                mousePosition = e.Position;
                break;
            case RawEvent::Kind::MouseUp:
                if (e.Id >= 0 && e.Id < 3) {
                    // Leaves mouseDown alone, so a click within one frame reads as both down and
                    // up, but not as held.
                    mouseUp[e.Id] = true;
                    mouseHeld[e.Id] = false;
                }
                mousePosition = e.Position;
                break;
            case RawEvent::Kind::MouseMove:
                mousePosition = e.Position;
                break;
            case RawEvent::Kind::Key:
                // A set, so repeats of a key within one frame count once.
                keysDown.insert(e.Id);
                break;
        }
    }
    // Deferred events go to the front of the next frame's queue, ahead of what is pushed after
    // this call.
    queue = std::move(later);

    touches.clear();
    // The map is ordered by finger id, so a touch's index can shift when another finger comes or
    // goes. Callers should follow a finger by its id.
    for (const auto& [id, f] : fingers) {
        TouchPhase phase;
        // The order of these tests decides when several flags are set: Began hides the rest,
        // Canceled wins over Ended, and a finger that moved and lifted in one frame shows Ended at
        // its final position.
        if (f.BeganThisFrame) phase = TouchPhase::Began;  // a lift in the same frame shows next frame
        else if (f.Canceled) phase = TouchPhase::Canceled;
        else if (f.Lifted) phase = TouchPhase::Ended;
        else if (f.Moved) phase = TouchPhase::Moved;
        else phase = TouchPhase::Stationary;
        touches.push_back({id, phase, f.Position, f.Pressure});
    }
}

}  // namespace platform
