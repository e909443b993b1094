// Tweens: timed moves, turns and shakes of scene objects, advanced once per frame by scaled time.
// A tween lands exactly on its end value when its time ends and dies with its object. Game code
// uses the free functions below, which find the object's runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine_check.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace platform {

class SceneObject;

// Named arguments of MoveTo: {.position = p, .time = 1.0f, .easetype = Ease::InQuint}.
struct MoveArgs {
    Vec3 position{0.0f};
    float time = 1.0f;
    Ease easetype = Ease::OutExpo;
};

struct RotateArgs {
    Vec3 rotation{0.0f};  // world Euler degrees
    float time = 1.0f;
    Ease easetype = Ease::OutExpo;
};

// Local-space moves and scales: for the looks of a thing (a child mesh, a card's face) that must
// not move what physics or the game reads.
struct LocalMoveArgs {
    Vec3 position{0.0f};  // local
    float time = 1.0f;
    Ease easetype = Ease::OutExpo;
};

struct ScaleArgs {
    Vec3 scale{1.0f};  // local
    float time = 1.0f;
    Ease easetype = Ease::OutExpo;
};

// A number eased from one value to another, handed to apply every frame (alphas, glows); it dies
// with the object it belongs to, and its last call gets exactly `to`. apply runs while tweens are
// advanced, so it may not start or stop one.
struct ValueArgs {
    float from = 0.0f;
    float to = 1.0f;
    float time = 1.0f;
    Ease easetype = Ease::OutExpo;
};

class TweenDuringAdvanceError : public EngineMisuseError {
public:
    using EngineMisuseError::EngineMisuseError;
};

class Tweens {
public:
    explicit Tweens(uint64_t seed = 0) : random(seed ^ 0x7765656e73ull) {}

    void MoveTo(SceneObject& object, const MoveArgs& args);
    void RotateTo(SceneObject& object, const RotateArgs& args);
    // Random offsets within ±amount on each axis, fading over time; ends where it started.
    void ShakePosition(SceneObject& object, Vec3 amount, float time);
    void MoveLocalTo(SceneObject& object, const LocalMoveArgs& args);
    void ScaleTo(SceneObject& object, const ScaleArgs& args);
    // As ShakePosition, about the local position.
    void ShakeLocalPosition(SceneObject& object, Vec3 amount, float time);
    // One value tween per object and slot: a new one on the same slot replaces the running one.
    void Value(SceneObject& owner, int slot, const ValueArgs& args, std::function<void(float)> apply);
    // Ends every tween of object where it is now.
    void StopAll(const SceneObject& object);
    bool IsTweening(const SceneObject& object) const;
    size_t Count() const { return tweens.size(); }

    // Engine: advances every tween by dt seconds of game time. Starting or stopping a tween from
    // inside it is a broken engine check (TweenDuringAdvanceError where checks do not stop): the
    // list it walks would change under it.
    void Advance(float dt);

private:
    enum class Kind { Move, Rotate, Shake, LocalMove, Scale, LocalShake, Value };
    struct Tween {
        Kind What;
        Ref<SceneObject> Target;
        Ease Curve = Ease::OutExpo;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        Vec3 StartPosition{0.0f};
        Vec3 EndPosition{0.0f};
        Quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Quat EndRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 Amount{0.0f};
        int Slot = 0;
        float From = 0.0f;
        float To = 0.0f;
        std::function<void(float)> Apply{};
    };
    void Step(Tween& t, float fraction);
    void Add(Tween tween);
    // A shake of kind from start; over a running one of the same kind, from where that one started.
    void AddShake(SceneObject& object, Kind kind, Vec3 start, Vec3 amount, float time);
    void RequireNotAdvancing() const;

    friend struct TweensWriteProbe;  // tests run code where a tween has just written its object
    std::function<void(SceneObject&)> afterWrite;
    bool advancing = false;

    std::vector<Tween> tweens;
    Random random;
};

void MoveTo(SceneObject& object, Vec3 position, float time);
void MoveTo(SceneObject& object, const MoveArgs& args);
void RotateTo(SceneObject& object, Vec3 eulerDegrees, float time);
void ShakePosition(SceneObject& object, Vec3 amount, float time);
void StopTweens(SceneObject& object);

}  // namespace platform
