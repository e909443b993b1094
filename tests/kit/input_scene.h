// A headless scene for InputHelper: a main camera at z = −10 looking at the origin, an event
// system, and an interface panel over the top 40 % of the 540 × 960 screen. Frames are 1/60 s;
// touch stamps come from a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/input_helper.h"
#include "kit/kit_clock.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_file.h"
#include "platform/render/camera.h"
#include "platform/services/manual_clock.h"
#include "platform/ui/register_ui_components.h"

namespace kittest {

using platform::Vec2;
using platform::Vec3;

inline const Vec2 cBoardPixel{270.0f, 240.0f};    // below the panel
inline const Vec2 cCentrePixel{270.0f, 480.0f};   // the screen centre, below the panel
inline const Vec2 cPanelPixel{270.0f, 720.0f};    // over the panel

struct Call {
    std::string What;
    Vec3 Position{0.0f};
};

class InputScene : public ::testing::Test {
protected:
    InputScene() {
        platform::RegisterCamera(runtime.Registry());
        platform::RegisterUiComponents(runtime.Registry());
        BuildScene(true);
        helper.OnTouchDown = [this](Vec3 p) { calls.push_back({"down", p}); };
        helper.OnTouchMove = [this](Vec3 p) { calls.push_back({"move", p}); };
        helper.OnTouchUp = [this](Vec3 p) { calls.push_back({"up", p}); };
        helper.OnClick = [this](Vec3 p) { calls.push_back({"click", p}); };
    }

    void BuildScene(bool withCamera) {
        std::string camera = withCamera
            ? R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "isMain": true}]},)"
            : "";
        std::string text = R"({"objects": [)" + camera + R"(
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0.6], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image"}]}]}]})";
        runtime.GetScene().Build(platform::ParseSceneText(text, "input.json", "Input"));
    }

    // One frame, then the poll the owner would make in its frame step.
    void TouchFrame() {
        runtime.Frame(1.0f / 60);
        helper.TouchInput();
    }
    void MouseFrame() {
        runtime.Frame(1.0f / 60);
        helper.MouseInput();
    }
    void Advance(int milliseconds) { clock.Advance(std::chrono::milliseconds(milliseconds)); }

    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.What);
        return names;
    }
    std::vector<std::string> TakeCallNames() {
        std::vector<std::string> names = CallNames();
        calls.clear();
        return names;
    }

    platform::Input& Pointers() { return runtime.GetInput(); }

    platform::ManualClock clock{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50)};
    ballorder::ScopedKitClock installedClock{clock};
    platform::Runtime runtime{platform::RuntimeOptions{.AssetsFolder = "", .Seed = 1, .ScreenWidth = 540, .ScreenHeight = 960}};
    ballorder::InputHelper helper{runtime};
    std::vector<Call> calls;
};

using Names = std::vector<std::string>;

}  // namespace kittest
