// Clicks bound in the scene by object, component and method name: a tap calls them, a binding
// that names nothing real fails the load with a message naming it, and a target destroyed later
// is skipped.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/recorder.h"
#include "platform/ui/ui_scene.h"

namespace platform {
namespace {

using testing::Recorder;
using testing::UiScene;
using Names = std::vector<std::string>;

// Pastes action unquoted into the onClick array, so it may be one JSON object or several joined by
// commas. Face is anchored to all of Ok's corners with no extra size, so it covers the button
// exactly and supplies the image that Ok itself lacks.
std::string ButtonScene(const std::string& action) {
    return R"([
      {"name": "Target", "components": [{"type": "Recorder"}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
                                      {"type": "Button", "onClick": [)" + action + R"(]}],
         "children": [{"name": "Face", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                       {"type": "Image"}]}]}
      ]},
      {"name": "Events", "components": [{"type": "EventSystem"}]}
    ])";
}

const char* GoodAction = R"({"target": "/Target", "component": "Recorder", "method": "Clicked"})";

class ButtonBindingTest : public ::testing::Test {
protected:
    // The log is reached through a static call and outlives a test, so it is emptied here.
    // Recorder must be registered before Build, because the scene refers to it by type name.
    void SetUp() override {
        Recorder::Log().clear();
        Recorder::Register(ui.Engine().Registry());
    }
    // The point is the middle of the 540 by 960 screen, where Ok sits. Press and release each get
    // a step, so they are handled in separate frames.
    void TapCentre() {
        ui.GetInput().PushTouchDown(0, {270, 480});
        ui.Step();
        ui.GetInput().PushTouchUp(0, {270, 480});
        ui.Step();
    }
    UiScene ui{540, 960};
};

TEST_F(ButtonBindingTest, TapOnTheFaceCallsBoundMethodsThenListeners) {
    // The same binding is given twice to show that repeats are kept: one tap must log
    // "Target:Clicked" two times.
    ui.Build(ButtonScene(std::string(GoodAction) + ", " + GoodAction));
    ui.Step();
    Button& button = *ui.Find("/UI/Ok").GetComponent<Button>();
    button.onClick.AddListener([] { Recorder::Log().push_back("listener"); });
    // The face image takes the hit; the click rises to the button on its parent.
    TapCentre();
    EXPECT_EQ(Recorder::Log(), (Names{"Target:Clicked", "Target:Clicked", "listener"}));

    Recorder::Log().clear();
    // With the button not interactable, the same tap must reach neither the bound methods nor the
    // listener added in code.
    button.interactable = false;
    TapCentre();
    EXPECT_TRUE(Recorder::Log().empty());
}

TEST_F(ButtonBindingTest, BindingThatNamesNothingRealFailsTheLoadNamingIt) {
    // Each action departs from the valid one in a single respect, and Named is the text that the
    // error must contain, so a general failure message would not pass.
    struct Case {
        std::string Action;
        std::string Named;
    } cases[] = {
        {R"({"target": "/Target", "component": "Recorder", "method": "OnRestart"})", "OnRestart"},
        {R"({"target": "/Target", "component": "UIManager", "method": "Clicked"})", "UIManager"},
        {R"({"target": "/Nowhere", "component": "Recorder", "method": "Clicked"})", "/Nowhere"},
        {R"({"target": "/UI", "component": "Recorder", "method": "Clicked"})", "/UI"},  // no Recorder there
        {R"({"target": "/Target", "component": "Recorder"})", "method"},
        {R"({"target": "/Target", "component": "Recorder", "method": "Clicked", "args": 1})", "args"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps a failed load from affecting the next one. Recorder has
        // to be registered again, as each engine has its own registry.
        UiScene fresh(540, 960);
        Recorder::Register(fresh.Engine().Registry());
        SCOPED_TRACE(c.Action);
        try {
            fresh.Build(ButtonScene(c.Action));
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "the load succeeded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("onClick"), std::string::npos) << e.what();
        }
        // A failed load must not leave the button behind in the scene.
        EXPECT_EQ(fresh.GetScene().Find("/UI/Ok"), nullptr);
    }
}

TEST_F(ButtonBindingTest, DestroyedTargetIsSkippedWithAnError) {
    ui.Build(ButtonScene(GoodAction));
    ui.Step();
    ui.GetScene().Destroy(ui.Find("/Target"));
    // Destruction takes effect at the end of a frame, so this step must come before the tap for
    // the target to be really gone.
    ui.Step();
    std::vector<std::string> errors;
    // Installed after the destroy so that just the tap's errors are collected. The sink holds a
    // reference to the local vector and must be removed before that goes out of scope.
    EngineLog::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    TapCentre();
    // Reset ahead of the checks, because a failing ASSERT returns at once and would leave the sink
    // pointing at a dead vector.
    EngineLog::SetSink({});
    EXPECT_TRUE(Recorder::Log().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Recorder.Clicked"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace platform
