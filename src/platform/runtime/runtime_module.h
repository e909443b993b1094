// An engine service that takes part in the frame (physics, animation, rendering bookkeeping).
// Modules are added to the Runtime by the program and found by game-facing helpers by type.
#pragma once

namespace platform {

class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    // Once per fixed physics step, dt seconds of game time.
    virtual void FixedStep(float /*dt*/) {}
    // After tweens, with this frame's scaled dt (animation controllers).
    virtual void Animate(float /*dt*/) {}
    // After destroyed objects were freed at the end of the frame.
    virtual void EndOfFrame() {}
};

}  // namespace platform
