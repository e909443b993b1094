// AnimationController: plays one of its clips on its own object when a trigger names it, and
// fires the clip's events by calling the named method on every component of the object that
// registered one (an animation event relay is such a component). A trigger restarts its clip
// from the beginning, also while it plays. The clip advances only while the object is active, by
// the AnimationSystem after tweens; its first values land on that first advance, not on the
// trigger. A non-looping clip holds its last values when it ends. defaultClip, when set, starts
// each time the object becomes active.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace platform {

class AnimationController : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;

    // Plays the first clip whose trigger is this name; an unknown name is logged once.
    void SetTrigger(const std::string& trigger);
    // Plays the clip of this name from its start; false when there is none.
    bool Play(const std::string& clipName);
    void Stop() { playing = false; }

    bool IsPlaying() const { return playing; }
    // The clip playing or last played, or nullptr.
    const AnimationClip* CurrentClip() const;
    // Seconds into the current clip.
    float ClipTime() const { return time; }

    void OnAwake() override;
    void OnEnable() override;

    // Engine (AnimationSystem): moves the clip on by dt seconds of game time, or unscaledDt for
    // a clip that ignores the time scale; applies its values and fires the events it passed.
    void Advance(float dt, float unscaledDt);

private:
    void Start(size_t clipIndex);
    void Apply(const AnimationPose& pose);
    // False when an event started another clip or deactivated the object.
    bool FireEventsUpTo(float clipTime, uint64_t play);
    void SendEvent(const std::string& method);

    size_t current = 0;
    bool hasClip = false;
    bool playing = false;
    float time = 0.0f;
    size_t nextEvent = 0;
    uint64_t playCount = 0;  // tells an event that restarted the clip from the clip it interrupted
    std::set<std::string> reportedTriggers;
};

}  // namespace platform
