// AnimationClip: a short keyframe clip read from the scene, e.g.
//   {"name": "Show", "trigger": "Show", "duration": 0.3, "loop": false, "unscaledTime": false,
//    "keys": [{"t": 0, "scale": [0, 0, 0]}, {"t": 0.3, "scale": [1, 1, 1]}],
//    "events": [{"t": 0.3, "method": "OnShown"}]}
// A key may set any of "scale" (local; a number means uniform), "rotation" (local Euler degrees,
// interpolated as angles so a key can spin past 360) and "alpha". Each channel interpolates
// linearly between the keys that set it and holds its first and last values outside them; a
// channel no key sets is left alone. Times are seconds within [0, duration].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_reader.h"
#include "platform/core/math.h"

namespace platform {

struct AnimationKey {
    float Time = 0.0f;
    std::optional<Vec3> Scale;
    std::optional<Vec3> Rotation;
    std::optional<float> Alpha;
};

struct AnimationEvent {
    float Time = 0.0f;
    std::string Method;
};

// The channels' values at one time; unset for a channel the clip does not animate.
struct AnimationPose {
    std::optional<Vec3> Scale;
    std::optional<Vec3> Rotation;
    std::optional<float> Alpha;
};

struct AnimationClip {
    std::string Name;
    std::string Trigger;  // empty: the clip's name
    float Duration = 0.0f;
    bool Loop = false;
    bool UnscaledTime = false;
    std::vector<AnimationKey> Keys;      // by ascending time
    std::vector<AnimationEvent> Events;  // by ascending time

    const std::string& TriggerName() const { return Trigger.empty() ? Name : Trigger; }
    AnimationPose Sample(float time) const;
};

void ReadValue(const Json& value, AnimationClip& out, const BindContext& context);

}  // namespace platform
