/*
 * Parses a clip from scene JSON and computes its pose at a given time. ReadValue gathers the plain
 * fields first, then reads keys and events, whose times are checked against the duration, and
 * sorts both by time before handing the clip over. Sample depends on that order: it walks the same
 * keys once per channel and skips those that leave the channel unset. Bad input ends in
 * context.Fail, which throws.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Linear interpolation of one channel between the keys that set it.
template <class V>
std::optional<V> SampleChannel(const std::vector<AnimationKey>& keys, std::optional<V> AnimationKey::*channel, float time) {
    const AnimationKey* before = nullptr;
    for (const AnimationKey& key : keys) {
        if (!(key.*channel)) continue;
        // On equal times the later key in the list wins, because the walk goes on past each key
        // that is not after time.
        if (key.Time <= time) {
            before = &key;
            continue;
        }
        if (!before) return key.*channel;  // ahead of the channel's first key
        // Here before->Time <= time < key.Time, so f runs from 0 up to 1. Alpha 0 at 0 s and 1 at
        // 0.3 s, sampled at 0.15 s: f = 0.15 / 0.3 = 0.5, so alpha is 0.5.
        float span = key.Time - before->Time;
        float f = span > 0.0f ? (time - before->Time) / span : 1.0f;
        return *(before->*channel) + (*(key.*channel) - *(before->*channel)) * f;
    }
    // No key after time sets the channel: hold its last value, or return unset when no key sets it
    // at all.
    return before ? before->*channel : std::nullopt;
}

float ReadTime(const Json& value, float duration, const BindContext& context) {
    auto t = value.find("t");
    if (t == value.end() || !t->is_number()) context.Fail("a key or event needs a number \"t\"");
    float time = t->get<float>();
    // The finite test is needed because NaN would pass both range comparisons. With a duration of
    // 0 only a time of 0 is accepted.
    if (!std::isfinite(time) || time < 0.0f || time > duration)
        context.Fail("time " + t->dump() + " lies outside the clip's 0.." + std::to_string(duration) + " s");
    return time;
}

void ReadKey(const Json& value, AnimationKey& key, float duration, const BindContext& context) {
    if (!value.is_object()) context.Fail("expected a key {\"t\", ...}, got " + value.dump());
    key.Time = ReadTime(value, duration, context);
    for (const auto& [name, item] : value.items()) {
        // Already read above; without this skip it would be rejected below as an unknown channel.
        if (name == "t") continue;
        if (name == "scale") {
            Vec3 scale;
            if (item.is_number()) scale = Vec3(item.get<float>());
            else ReadValue(item, scale, context);
            key.Scale = scale;
        } else if (name == "rotation") {
            Vec3 rotation;
            ReadValue(item, rotation, context);
            key.Rotation = rotation;
        } else if (name == "alpha") {
            float alpha = 0.0f;
            ReadValue(item, alpha, context);
            key.Alpha = alpha;
        } else {
            context.Fail("a key has no channel \"" + name + "\" (scale, rotation, alpha)");
        }
    }
}

}  // namespace

AnimationPose AnimationClip::Sample(float time) const {
    return {SampleChannel(Keys, &AnimationKey::Scale, time), SampleChannel(Keys, &AnimationKey::Rotation, time),
            SampleChannel(Keys, &AnimationKey::Alpha, time)};
}

void ReadValue(const Json& value, AnimationClip& out, const BindContext& context) {
    if (!value.is_object()) context.Fail("expected a clip {\"name\", \"duration\", \"keys\", ...}, got " + value.dump());
    // Filled locally and moved to out at the end, so a Fail on the way leaves out as it was.
    AnimationClip clip;
    // Only remembered during the loop: reading them needs the final clip.Duration, whatever order
    // the fields come in.
    const Json* keys = nullptr;
    const Json* events = nullptr;
    for (const auto& [name, item] : value.items()) {
        if (name == "name") ReadValue(item, clip.Name, context);
        else if (name == "trigger") ReadValue(item, clip.Trigger, context);
        else if (name == "duration") ReadValue(item, clip.Duration, context);
        else if (name == "loop") ReadValue(item, clip.Loop, context);
        else if (name == "unscaledTime") ReadValue(item, clip.UnscaledTime, context);
        else if (name == "keys") keys = &item;
        else if (name == "events") events = &item;
        else context.Fail("a clip has no field \"" + name + "\"");
    }
    if (clip.Name.empty()) context.Fail("a clip needs a \"name\"");
    if (!std::isfinite(clip.Duration) || clip.Duration < 0.0f) context.Fail("clip \"" + clip.Name + "\" needs a duration of 0 s or more");
    if (keys) {
        if (!keys->is_array()) context.Fail("clip \"" + clip.Name + "\": \"keys\" must be an array");
        for (const Json& item : *keys) ReadKey(item, clip.Keys.emplace_back(), clip.Duration, context);
    }
    if (events) {
        if (!events->is_array()) context.Fail("clip \"" + clip.Name + "\": \"events\" must be an array");
        for (const Json& item : *events) {
            if (!item.is_object()) context.Fail("expected an event {\"t\", \"method\"}, got " + item.dump());
            AnimationEvent& event = clip.Events.emplace_back();
            event.Time = ReadTime(item, clip.Duration, context);
            auto method = item.find("method");
            if (method == item.end() || !method->is_string() || method->get<std::string>().empty())
                context.Fail("clip \"" + clip.Name + "\": an event needs a text \"method\"");
            event.Method = method->get<std::string>();
        }
    }
    // The stable sort keeps file order among equal times, which allows a jump: with alpha 0 and
    // then alpha 1 both at 0.2 s, samples just before 0.2 s head for 0 and the sample at 0.2 s
    // gives 1.
    auto byTime = [](const auto& a, const auto& b) { return a.Time < b.Time; };
    std::stable_sort(clip.Keys.begin(), clip.Keys.end(), byTime);
    std::stable_sort(clip.Events.begin(), clip.Events.end(), byTime);
    out = std::move(clip);
}

}  // namespace platform
