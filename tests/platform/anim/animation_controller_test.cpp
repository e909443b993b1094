// Trigger-driven clips: keyframe values between and beyond keys, an event that fires once at its
// time, a restart by a second trigger, time scale, looping, and the alpha channel's targets.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_anim_components.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/register_ui_components.h"

namespace platform {
namespace {

// Counts the animation events it receives, as an event relay on the animated object would.
class EventCounter : public Component {
public:
    int shown = 0;
    int ticks = 0;
    void OnShown() { ++shown; }
    void OnTick() { ++ticks; }
};

const char* ShowClip = R"({"name": "Show", "trigger": "Show", "duration": 0.3,
  "keys": [{"t": 0, "scale": [0, 0, 0], "alpha": 0, "rotation": [0, 0, 0]}, {"t": 0.1, "alpha": 1},
           {"t": 0.3, "scale": 1, "rotation": [0, 0, 90]}],
  "events": [{"t": 0.3, "method": "OnShown"}]})";

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents(runtime.Registry());
        RegisterAnimComponents(runtime.Registry());
        runtime.Registry().Register<EventCounter>("EventCounter").Method("OnShown", &EventCounter::OnShown).Method("OnTick", &EventCounter::OnTick);
        runtime.AddModule(std::make_unique<AnimationSystem>(runtime));
    }
    // One animated object "Dialog" with the given extra components and clips.
    void Build(const std::string& clips, const std::string& extra = "") {
        std::string text = R"({"objects": [{"name": "Dialog", "components": [)" + extra +
                           R"({"type": "EventCounter"}, {"type": "AnimationController", "clips": [)" + clips + "]}]}]}";
        runtime.GetScene().Build(ParseSceneText(text, "anim.json", "Anim"));
        dialog = runtime.GetScene().Find("/Dialog");
        controller = dialog->GetComponent<AnimationController>();
        counter = dialog->GetComponent<EventCounter>();
    }
    Vec3 Scale() const { return dialog->GetTransform().GetLocalScale(); }

    Runtime runtime{RuntimeOptions{.AssetsFolder = "", .Seed = 1}};
    SceneObject* dialog = nullptr;
    AnimationController* controller = nullptr;
    EventCounter* counter = nullptr;
};

TEST_F(AnimationTest, KeysInterpolatePerChannelAndTheEventFiresOnceAtItsTime) {
    Build(ShowClip, R"({"type": "Image"}, )");
    Image& image = *dialog->GetComponent<Image>();
    controller->SetTrigger("Show");
    EXPECT_EQ(Scale(), Vec3(1.0f));  // nothing moves before the first advance

    struct Step {
        float Dt;
        float Scale, Alpha, TurnZ;
        int Shown;
    } steps[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0},
        {0.05f, 1.0f / 6.0f, 0.5f, 15.0f, 0},
        {0.10f, 0.5f, 1.0f, 45.0f, 0},      // alpha holds its last key past 0.1
        {0.1490f, 0.9967f, 1.0f, 89.7f, 0},
        {0.0010f, 1.0f, 1.0f, 90.0f, 1},    // lands on 0.3: exactly the end values, and the event
        {0.5f, 1.0f, 1.0f, 90.0f, 1},       // ended: holds, and no second event
    };
    for (const Step& s : steps) {
        controller->Advance(s.Dt, s.Dt);
        SCOPED_TRACE(::testing::Message() << "at " << controller->ClipTime());
        EXPECT_NEAR(Scale().x, s.Scale, 1e-4f);
        EXPECT_NEAR(Scale().z, s.Scale, 1e-4f);
        EXPECT_NEAR(image.color.A, s.Alpha, 1e-4f);
        Vec3 right = dialog->GetTransform().GetLocalRotation() * VecRight;
        EXPECT_NEAR(std::atan2(right.y, right.x) * 57.2957795f, s.TurnZ, 1e-2f);
        EXPECT_EQ(counter->shown, s.Shown);
    }
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_EQ(Scale(), Vec3(1.0f));
}

TEST_F(AnimationTest, TriggerWhilePlayingRestartsTheClip) {
    Build(ShowClip);
    controller->SetTrigger("Show");
    controller->Advance(0.25f, 0.25f);
    controller->SetTrigger("Show");
    controller->Advance(0.03f, 0.03f);
    EXPECT_NEAR(controller->ClipTime(), 0.03f, 1e-6f);
    EXPECT_NEAR(Scale().x, 0.1f, 1e-5f);
    controller->Advance(0.26f, 0.26f);
    EXPECT_EQ(counter->shown, 0);  // 0.29 s into the second play
    controller->Advance(0.02f, 0.02f);
    EXPECT_EQ(counter->shown, 1);
}

TEST_F(AnimationTest, FramesAdvanceTheClipByScaledOrUnscaledTime) {
    Build(std::string(ShowClip) + R"(, {"name": "Pulse", "duration": 0.5, "unscaledTime": true,
        "keys": [{"t": 0, "scale": 1}, {"t": 0.5, "scale": 2}]})");
    controller->SetTrigger("Show");
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(Scale(), Vec3(1.0f));
    EXPECT_EQ(counter->shown, 1);

    // Paused game: a scaled clip stands still, an unscaled one goes on.
    runtime.GetTime().SetTimeScale(0.0f);
    controller->SetTrigger("Show");
    for (int i = 0; i < 6; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(Scale().x, 0.0f, 1e-6f);
    controller->SetTrigger("Pulse");  // no trigger given: the clip's name is its trigger
    for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(Scale().x, 1.5f, 1e-4f);

    // An inactive object's clip does not move.
    dialog->SetActive(false);
    for (int i = 0; i < 6; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(Scale().x, 1.5f, 1e-4f);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryLap) {
    Build(R"({"name": "Idle", "duration": 0.2, "loop": true, "keys": [{"t": 0, "scale": 1}, {"t": 0.2, "scale": 3}],
              "events": [{"t": 0, "method": "OnTick"}]})");
    controller->Play("Idle");
    for (int i = 0; i < 10; ++i) controller->Advance(0.05f, 0.05f);  // 0.5 s: laps begin at 0, 0.2, 0.4
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_NEAR(Scale().x, 2.0f, 1e-3f);
}

TEST_F(AnimationTest, AlphaGoesToTheGroupWhenThereIsOne) {
    const char* fade = R"({"name": "Fade", "duration": 1, "keys": [{"t": 0, "alpha": 1}, {"t": 1, "alpha": 0.2}]})";
    Build(fade, R"({"type": "CanvasGroup"}, {"type": "Image"}, {"type": "Label"}, )");
    controller->Play("Fade");
    controller->Advance(1.0f, 1.0f);
    EXPECT_NEAR(dialog->GetComponent<CanvasGroup>()->alpha, 0.2f, 1e-6f);
    EXPECT_EQ(dialog->GetComponent<Image>()->color.A, 1.0f);  // not faded twice

    runtime.GetScene().Destroy(*dialog);
    runtime.Frame(1.0f / 60.0f);
    Build(fade, R"({"type": "Image"}, {"type": "Label"}, )");
    controller->Play("Fade");
    controller->Advance(1.0f, 1.0f);
    EXPECT_NEAR(dialog->GetComponent<Image>()->color.A, 0.2f, 1e-6f);
    EXPECT_NEAR(dialog->GetComponent<Label>()->color.A, 0.2f, 1e-6f);
}

TEST_F(AnimationTest, BadClipsFailTheLoad) {
    const char* bad[] = {
        R"({"name": "Show", "duration": 0.3, "keys": [{"t": 0.5, "scale": 1}]})",       // key past the end
        R"({"name": "Show", "duration": 0.3, "events": [{"t": -1, "method": "OnShown"}]})",
        R"({"name": "Show", "duration": 0.3, "events": [{"t": 0.1}]})",                 // no method
        R"({"name": "Show", "duration": 0.3, "keys": [{"t": 0, "colour": 1}]})",        // no such channel
        R"({"duration": 0.3})",                                                         // no name
    };
    for (const char* clip : bad) {
        SCOPED_TRACE(clip);
        EXPECT_THROW(Build(clip), SceneError);
    }
}

}  // namespace
}  // namespace platform
