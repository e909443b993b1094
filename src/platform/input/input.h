// This frame's input: touches with their phase, the mouse and the keys pressed this frame.
// Platform backends (SDL) and tests push raw events; BeginFrame turns the events queued since the
// last frame into the snapshot the game reads. Positions are screen pixels, origin bottom-left.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position{0.0f};
    float Pressure = 1.0f;
};

class Input {
public:
    // Raw events, in the order they happened.
    void PushTouchDown(int fingerId, Vec2 position, float pressure = 1.0f);
    void PushTouchMove(int fingerId, Vec2 position, float pressure = 1.0f);
    void PushTouchUp(int fingerId, Vec2 position);
    void PushTouchCancel(int fingerId);
    // button 0 is the left button.
    void PushMouseDown(int button, Vec2 position);
    void PushMouseUp(int button, Vec2 position);
    void PushMouseMove(Vec2 position);
    // key: lower-case ASCII for letters and digits, or a code of Key.
    void PushKeyDown(int key);

    // Engine: builds this frame's snapshot from the events queued since the last one.
    void BeginFrame();

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Where the mouse is; the first finger (id 0) moves it too, as on a phone.
    Vec2 MousePosition() const { return mousePosition; }
    bool GetKeyDown(int key) const { return keysDown.count(key) != 0; }

private:
    struct RawEvent {
        enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, Key };
        Kind What;
        int Id = 0;
        Vec2 Position{0.0f};
        float Pressure = 1.0f;
    };
    struct Finger {
        Vec2 Position{0.0f};
        float Pressure = 1.0f;
        bool Moved = false;
        bool BeganThisFrame = false;
        bool Lifted = false;    // up seen; reported Ended in the frame after Began if need be
        bool Canceled = false;
    };

    std::vector<RawEvent> queue;
    std::map<int, Finger> fingers;
    std::vector<Touch> touches;
    bool mouseHeld[3] = {};
    bool mouseDown[3] = {};
    bool mouseUp[3] = {};
    Vec2 mousePosition{0.0f};
    std::set<int> keysDown;
};

namespace Key {
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int F12 = 0x1000 + 12;
}  // namespace Key

}  // namespace platform
