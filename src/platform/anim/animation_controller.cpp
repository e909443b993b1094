#include "platform/anim/animation_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace platform {
namespace {

// Frame steps rarely add up to a key time exactly (18 x 1/60 s falls short of 0.3 s in floats);
// a time this close counts as reached, so the last frame of a clip lands on its end.
constexpr float ReachedEpsilon = 1e-5f;

}  // namespace

const AnimationClip* AnimationController::CurrentClip() const {
    return hasClip && current < clips.size() ? &clips[current] : nullptr;
}

void AnimationController::SetTrigger(const std::string& trigger) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].TriggerName() == trigger) {
            Start(i);
            return;
        }
    }
    if (reportedTriggers.insert(trigger).second)
        EngineLog::Error("AnimationController on '" + Object().Path() + "': no clip for trigger \"" + trigger + "\"");
}

bool AnimationController::Play(const std::string& clipName) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].Name == clipName) {
            Start(i);
            return true;
        }
    }
    return false;
}

void AnimationController::Start(size_t clipIndex) {
    current = clipIndex;
    hasClip = true;
    playing = true;
    time = 0.0f;
    nextEvent = 0;
    ++playCount;
}

void AnimationController::OnAwake() {
    // An event no component receives is a scene mistake; say so once rather than at every play.
    const ComponentRegistry& registry = Engine().Registry();
    for (const AnimationClip& clip : clips) {
        for (const AnimationEvent& event : clip.Events) {
            bool received = false;
            for (const auto& component : Object().Components()) {
                if (!component->TypeName().empty() && registry.FindMethod(component->TypeName(), event.Method)) received = true;
            }
            if (!received)
                EngineLog::Error("AnimationController on '" + Object().Path() + "': clip \"" + clip.Name + "\" event \"" +
                                 event.Method + "\" has no receiver on the object");
        }
    }
    if (!defaultClip.empty() && !Play(defaultClip))
        EngineLog::Error("AnimationController on '" + Object().Path() + "': no default clip \"" + defaultClip + "\"");
}

void AnimationController::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void AnimationController::Advance(float dt, float unscaledDt) {
    if (!playing || current >= clips.size()) return;
    const uint64_t play = playCount;
    const AnimationClip& clip = clips[current];
    float step = clip.UnscaledTime ? unscaledDt : dt;
    if (!(step >= 0.0f) || !std::isfinite(step)) step = 0.0f;
    float duration = clip.Duration;
    float next = time + step;
    if (clip.Loop && duration > 0.0f) {
        if (next >= duration - ReachedEpsilon) {
            // Finish the lap's events, then go round; a step longer than a lap counts one lap.
            if (!FireEventsUpTo(duration, play)) return;
            next = std::max(0.0f, std::fmod(next, duration));
            if (next >= duration - ReachedEpsilon) next = 0.0f;
            nextEvent = 0;
        }
        time = next;
        Apply(clips[current].Sample(time));
        FireEventsUpTo(time, play);
        return;
    }
    bool ended = next >= duration - ReachedEpsilon;
    time = ended ? duration : next;
    Apply(clip.Sample(time));
    if (!FireEventsUpTo(time, play)) return;
    if (ended) playing = false;
}

bool AnimationController::FireEventsUpTo(float clipTime, uint64_t play) {
    // Indexing each time round: an event may touch the clips.
    while (current < clips.size() && nextEvent < clips[current].Events.size() &&
           clips[current].Events[nextEvent].Time <= clipTime + ReachedEpsilon) {
        std::string method = clips[current].Events[nextEvent].Method;
        ++nextEvent;
        SendEvent(method);
        if (playCount != play || !playing || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void AnimationController::SendEvent(const std::string& method) {
    const ComponentRegistry& registry = Engine().Registry();
    std::vector<Component*> receivers;
    for (const auto& component : Object().Components()) receivers.push_back(component.get());
    for (Component* component : receivers) {
        if (component->TypeName().empty()) continue;
        ComponentRegistry::Invoker call = registry.FindMethod(component->TypeName(), method);
        if (call) CallGuarded(*component, method.c_str(), [&] { call(*component); });
    }
}

void AnimationController::Apply(const AnimationPose& pose) {
    Transform& transform = GetTransform();
    if (pose.Scale) transform.SetLocalScale(*pose.Scale);
    if (pose.Rotation) transform.SetLocalRotation(EulerToQuat(*pose.Rotation));
    if (!pose.Alpha) return;
    // A group fades everything below it; without one, the object's own graphics take the alpha.
    std::vector<CanvasGroup*> groups = Object().GetComponents<CanvasGroup>();
    if (!groups.empty()) {
        for (CanvasGroup* group : groups) group->alpha = *pose.Alpha;
        return;
    }
    for (Image* image : Object().GetComponents<Image>()) image->color.A = *pose.Alpha;
    for (Label* label : Object().GetComponents<Label>()) label->color.A = *pose.Alpha;
}

}  // namespace platform
