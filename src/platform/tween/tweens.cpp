/*
 * Keeps a flat list of timed changes to scene objects and plays them forward. The methods that
 * start a transform tween capture the object's current state, fill a Tween and pass it to Add;
 * nothing is written to the object until Advance runs. Advance walks the list, lets Step write
 * each live object, then erases tweens that finished or lost their object. The advancing flag ties
 * these together: while it is set, the methods that change the list refuse to run. The free
 * functions at the end reach the same methods through the object's runtime.
 */
#include "platform/tween/tweens.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"

namespace platform {
namespace {

constexpr float cEndTolerance = 1e-5f;

}  // namespace

// Advance holds a reference into the vector while callbacks run; a push_back or erase at that
// point could leave it dangling.
void Tweens::RequireNotAdvancing() const {
    ENGINE_REQUIRE(!advancing, TweenDuringAdvanceError,
                   "a tween was started or stopped while tweens were being advanced; do it from a component or a routine");
}

// Slot stays 0 for everything but Value, so other tweens are matched by object and kind alone. A
// Move and a LocalMove on one object can therefore coexist, and the one later in the list writes
// last.
void Tweens::Add(Tween tween) {
    RequireNotAdvancing();
    // A new tween of a kind replaces the running one of that kind on the same object.
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [&](const Tween& t) {
                                    return t.Target == tween.Target && t.What == tween.What && t.Slot == tween.Slot;
                                }),
                 tweens.end());
    tweens.push_back(tween);
}

void Tweens::MoveTo(SceneObject& object, const MoveArgs& args) {
    Tween t{Kind::Move, &object};
    t.Curve = args.easetype;
    // A negative time becomes 0, which makes the next Advance write the end value and drop the
    // tween.
    t.Duration = std::max(args.time, 0.0f);
    t.StartPosition = object.GetTransform().GetPosition();
    t.EndPosition = args.position;
    Add(t);
}

void Tweens::RotateTo(SceneObject& object, const RotateArgs& args) {
    Tween t{Kind::Rotate, &object};
    t.Curve = args.easetype;
    t.Duration = std::max(args.time, 0.0f);
    t.StartRotation = object.GetTransform().GetRotation();
    t.EndRotation = EulerToQuat(args.rotation);
    Add(t);
}

void Tweens::AddShake(SceneObject& object, Kind kind, Vec3 start, Vec3 amount, float time) {
    // A shake over a running shake returns to where the first one started.
    for (const Tween& running : tweens) {
        // The start passed in is the current position, already displaced if a shake is running.
        // With a rest at 5 and a displacement to 5.3, the second shake would settle at 5.3; the
        // running tween's start keeps it at 5. This must happen before Add, which erases that
        // tween.
        if (running.Target == Ref<SceneObject>(&object) && running.What == kind) start = running.StartPosition;
    }
    Tween t{kind, &object};
    t.Curve = Ease::Linear;
    t.Duration = std::max(time, 0.0f);
    t.StartPosition = start;
    t.EndPosition = start;
    t.Amount = amount;
    Add(t);
}

void Tweens::ShakePosition(SceneObject& object, Vec3 amount, float time) {
    AddShake(object, Kind::Shake, object.GetTransform().GetPosition(), amount, time);
}

void Tweens::MoveLocalTo(SceneObject& object, const LocalMoveArgs& args) {
    Tween t{Kind::LocalMove, &object};
    t.Curve = args.easetype;
    t.Duration = std::max(args.time, 0.0f);
    t.StartPosition = object.GetTransform().GetLocalPosition();
    t.EndPosition = args.position;
    Add(t);
}

void Tweens::ScaleTo(SceneObject& object, const ScaleArgs& args) {
    Tween t{Kind::Scale, &object};
    t.Curve = args.easetype;
    t.Duration = std::max(args.time, 0.0f);
    // Scales travel in the position fields, so Step can blend them with the same arithmetic as a
    // move.
    t.StartPosition = object.GetTransform().GetLocalScale();
    t.EndPosition = args.scale;
    Add(t);
}

void Tweens::ShakeLocalPosition(SceneObject& object, Vec3 amount, float time) {
    AddShake(object, Kind::LocalShake, object.GetTransform().GetLocalPosition(), amount, time);
}

void Tweens::Value(SceneObject& owner, int slot, const ValueArgs& args, std::function<void(float)> apply) {
    Tween t{Kind::Value, &owner};
    t.Curve = args.easetype;
    t.Duration = std::max(args.time, 0.0f);
    t.Slot = slot;
    t.From = args.from;
    t.To = args.to;
    t.Apply = std::move(apply);
    Add(std::move(t));
}

void Tweens::StopAll(const SceneObject& object) {
    RequireNotAdvancing();
    // The cast only serves to build a Ref for comparison; the object is not modified.
    Ref<SceneObject> target(const_cast<SceneObject*>(&object));
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [&](const Tween& t) { return t.Target == target; }),
                 tweens.end());
}

bool Tweens::IsTweening(const SceneObject& object) const {
    Ref<SceneObject> target(const_cast<SceneObject*>(&object));
    return std::any_of(tweens.begin(), tweens.end(), [&](const Tween& t) { return t.Target == target; });
}

// From fraction 1 on, the stored end value is written directly, so rounding in the blend cannot
// leave the object slightly off. Shakes ignore the curve and use the plain fraction.
void Tweens::Step(Tween& t, float fraction) {
    Transform& transform = t.Target->GetTransform();
    const float k = fraction >= 1.0f ? 1.0f : Evaluate(t.Curve, fraction);
    auto shakeOffset = [&] {
        // With an amount of 2 on an axis, the offset at fraction 0.75 lies within ±0.5. Braces
        // evaluate left to right, so x, y and z draw their random numbers in a fixed order.
        const float fade = 1.0f - fraction;
        return Vec3{random.Range(-1.0f, 1.0f) * t.Amount.x, random.Range(-1.0f, 1.0f) * t.Amount.y,
                    random.Range(-1.0f, 1.0f) * t.Amount.z} *
               fade;
    };
    switch (t.What) {
        case Kind::Move:
            transform.SetPosition(fraction >= 1.0f ? t.EndPosition : t.StartPosition + (t.EndPosition - t.StartPosition) * k);
            break;
        case Kind::Rotate:
            transform.SetRotation(fraction >= 1.0f ? t.EndRotation : glm::slerp(t.StartRotation, t.EndRotation, k));
            break;
        case Kind::Shake:
            transform.SetPosition(fraction >= 1.0f ? t.EndPosition : t.StartPosition + shakeOffset());
            break;
        case Kind::LocalMove:
            transform.SetLocalPosition(fraction >= 1.0f ? t.EndPosition : t.StartPosition + (t.EndPosition - t.StartPosition) * k);
            break;
        case Kind::Scale:
            transform.SetLocalScale(fraction >= 1.0f ? t.EndPosition : t.StartPosition + (t.EndPosition - t.StartPosition) * k);
            break;
        case Kind::LocalShake:
            transform.SetLocalPosition(fraction >= 1.0f ? t.EndPosition : t.StartPosition + shakeOffset());
            break;
        case Kind::Value: {
            if (t.Apply) t.Apply(fraction >= 1.0f ? t.To : t.From + (t.To - t.From) * k);
            break;
        }
    }
}

void Tweens::Advance(float dt) {
    advancing = true;
    // The destructor clears the flag even when a callback throws; otherwise every later start or
    // stop would be refused.
    struct EndOfAdvance {
        bool& flag;
        ~EndOfAdvance() { flag = false; }
    } endOfAdvance{advancing};
    for (size_t i = 0; i < tweens.size(); ++i) {
        Tween& t = tweens[i];
        SceneObject* object = t.Target.Get();
        // Dead targets are only skipped here, because erasing would shift the elements under the
        // index; the pass after the loop removes them.
        if (!object || object->IsPendingDestroy()) continue;
        t.Elapsed += dt;
        // Frame steps summed in float fall a hair short of the duration; that counts as the end.
        if (t.Elapsed + cEndTolerance >= t.Duration) t.Elapsed = t.Duration;
        // A zero duration would mean dividing 0 by 0, so it counts as finished at once.
        float fraction = t.Duration <= 0.0f ? 1.0f : std::min(t.Elapsed / t.Duration, 1.0f);
        Step(t, fraction);
        if (afterWrite) afterWrite(*object);
    }
    // Finished tweens have had their end value written by now. Targets are tested again because a
    // callback may have destroyed one after the walk passed it.
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const Tween& t) {
                                    SceneObject* o = t.Target.Get();
                                    return !o || o->IsPendingDestroy() || (t.Duration <= 0.0f || t.Elapsed >= t.Duration);
                                }),
                 tweens.end());
}

// Leaving out easetype keeps the default of MoveArgs, OutExpo.
void MoveTo(SceneObject& object, Vec3 position, float time) { object.Engine().GetTweens().MoveTo(object, {.position = position, .time = time}); }
void MoveTo(SceneObject& object, const MoveArgs& args) { object.Engine().GetTweens().MoveTo(object, args); }
void RotateTo(SceneObject& object, Vec3 eulerDegrees, float time) {
    object.Engine().GetTweens().RotateTo(object, {.rotation = eulerDegrees, .time = time});
}
void ShakePosition(SceneObject& object, Vec3 amount, float time) { object.Engine().GetTweens().ShakePosition(object, amount, time); }
void StopTweens(SceneObject& object) { object.Engine().GetTweens().StopAll(object); }

}  // namespace platform
