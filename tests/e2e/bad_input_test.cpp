// Hostile inputs against the real binary: each row is one mutation that once crashed, hung or
// passed as success. Each must end with exit 1 and one line naming the file and the place, or go
// on with a fallback and one line saying so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/process.h"
#include "support/temp_assets.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ShippedScene() { return json::parse(Slurp(fs::path(BALLORDER_ASSETS_DIR) / "scenes" / "Game.json")); }

json& Object(json& scene, const std::string& name) {
    for (json& object : scene["objects"]) {
        if (object["name"] == name) return object;
    }
    throw std::runtime_error("the shipped scene has no object " + name);
}

// The first component of the type in the tree below object (the object included).
json* FindComponent(json& object, const std::string& type) {
    if (object.contains("components")) {
        for (json& component : object["components"]) {
            if (component["type"] == type) return &component;
        }
    }
    if (object.contains("children")) {
        for (json& child : object["children"]) {
            if (json* found = FindComponent(child, type)) return found;
        }
    }
    return nullptr;
}

json& Component(json& object, const std::string& type) {
    json* found = FindComponent(object, type);
    if (!found) throw std::runtime_error("the shipped scene has no " + type + " below " + object["name"].get<std::string>());
    return *found;
}

json& Template(json& scene, const std::string& name) { return scene["templates"][name]; }

// The folders of one run and its arguments.
struct Run {
    testsupport::TempAssets Assets;
    testsupport::TempFolder Data;
    std::vector<std::string> Arguments{"--headless", "--frames", "30"};
    int TimeoutSeconds = 120;

    std::string ScenePath() const { return Assets.ScenePath("Game"); }
    void Scene(const std::function<void(json&)>& edit) const {
        json scene = ShippedScene();
        edit(scene);
        Assets.WriteScene("Game", scene.dump());
    }
    // Placeholders in expected texts: {scene}, {assets}, {data}.
    std::string Expand(std::string text) const {
        for (auto [key, value] : {std::pair<std::string, std::string>{"{scene}", ScenePath()},
                                  {"{assets}", Assets.Path()}, {"{data}", Data.Str()}}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        }
        return text;
    }
};

struct Case {
    const char* Name;
    std::function<void(Run&)> Make;
    int Exit;
    std::vector<std::string> LineHas;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

void Check(const Case& c) {
    SCOPED_TRACE(c.Name);
    Run run;
    run.Scene([](json&) {});
    c.Make(run);
    std::vector<std::string> arguments = run.Arguments;
    for (const char* flag : {"--assets", "--data-dir"}) {
        if (std::find(arguments.begin(), arguments.end(), flag) != arguments.end()) continue;
        arguments.push_back(flag);
        arguments.push_back(std::string(flag) == "--assets" ? run.Assets.Path() : run.Data.Str());
    }
    auto result = testsupport::RunProcess(BALLORDER_BINARY, arguments, {}, run.TimeoutSeconds);
    std::cout << "[ " << c.Name << " ] exit " << result.ExitCode << ", stderr: " << result.Err.substr(0, 2000);
    EXPECT_EQ(result.ExitCode, c.Exit) << result.Err;
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << "one line:\n" << result.Err;
    for (const std::string& part : c.LineHas) {
        EXPECT_NE(result.Err.find(run.Expand(part)), std::string::npos) << "no \"" << run.Expand(part) << "\" in\n" << result.Err;
    }
}

std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * depth);
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

class SceneFile : public ::testing::TestWithParam<Case> {};
TEST_P(SceneFile, IsRefusedOrRunsWithOneLine) { Check(GetParam()); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.Name;
    for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// What the game uses without a test: refused at load, naming the field.
INSTANTIATE_TEST_SUITE_P(
    WhatTheGameNeeds, SceneFile,
    ::testing::Values(
        Case{"BallResManage removed",
             [](Run& r) {
                 r.Scene([](json& s) {
                     auto& objects = s["objects"];
                     objects.erase(std::remove_if(objects.begin(), objects.end(),
                                                  [](json& o) { return FindComponent(o, "BallResManage") != nullptr; }),
                                   objects.end());
                 });
             },
             1, {"{scene}: /GameController GameController: needs a BallResManage in the scene"}},
        Case{"BallResManage inactive",
             [](Run& r) { r.Scene([](json& s) { Object(s, "BallResManage")["active"] = false; }); }, 1,
             {"{scene}: /GameController GameController: needs an active BallResManage", "'/BallResManage' is inactive"}},
        Case{"BoardRef missing",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController").erase("BoardRef"); }); },
             1, {"{scene}: /GameController GameController.BoardRef: is not set"}},
        Case{"BoardRef null",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController")["BoardRef"] = nullptr; }); },
             1, {"{scene}: /GameController GameController.BoardRef: is null"}},
        Case{"CardPosition missing",
             [](Run& r) {
                 r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController").erase("CardPosition"); });
             },
             1, {"{scene}: /GameController GameController.CardPosition: is not set"}},
        Case{"TubeRef null, autoplay",
             [](Run& r) {
                 r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController")["TubeRef"] = nullptr; });
                 r.Arguments = {"--headless", "--autoplay", "--levels", "1"};
             },
             1, {"{scene}: /GameController GameController.TubeRef: is null"}},
        Case{"BallPrefab missing",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController").erase("BallPrefab"); }); },
             1, {"{scene}: /GameController GameController.BallPrefab: is not set"}}),
    CaseName);

// Nesting and size: refused before anything deep or large is built.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SceneFile,
    ::testing::Values(
        Case{"20000 nested children",
             [](Run& r) {
                 r.Assets.WriteScene("Game", "{\"objects\": [" + Nested("{\"name\": \"N\", \"children\": [", "]}", 20000) + "]}");
             },
             1, {"{scene}: line 1: nested deeper than 64 levels"}},
        Case{"a 100000-deep array in a field",
             [](Run& r) {
                 json scene = ShippedScene();
                 Component(Object(scene, "GameController"), "GameController")["GeneratePositionMin"] = "@";
                 std::string text = scene.dump(1);
                 text.replace(text.find("\"@\""), 3, Nested("[", "]", 100000));
                 r.Assets.WriteScene("Game", text);
             },
             1, {"{scene}: line ", ": nested deeper than 64 levels"}},
        Case{"Game.json linked to /dev/zero",
             [](Run& r) {
                 fs::remove(r.ScenePath());
                 fs::create_symlink("/dev/zero", r.ScenePath());
             },
             1, {"{scene}: is not a regular file"}},
        Case{"Game.json of 17 MiB",
             [](Run& r) {
                 r.Scene([](json& s) { s["objects"].push_back({{"name", std::string(17u << 20, 'x')}}); });
             },
             1, {"{scene}: larger than 16 MiB"}},
        Case{"Game.json a folder",
             [](Run& r) {
                 fs::remove(r.ScenePath());
                 fs::create_directory(r.ScenePath());
             },
             1, {"{scene}: is a folder, not a scene file"}}),
    CaseName);

// Values that cannot work, in objects and in templates alike: refused at load with the range.
INSTANTIATE_TEST_SUITE_P(
    Values, SceneFile,
    ::testing::Values(
        Case{"a mesh number out of range in a template",
             [](Run& r) { r.Scene([](json& s) { Component(Template(s, "Ball"), "MeshRenderer")["mesh"] = 7; }); }, 1,
             {"{scene}: #Ball MeshRenderer.mesh: mesh number out of range 0..3"}},
        Case{"a negative ball radius",
             [](Run& r) { r.Scene([](json& s) { Component(Template(s, "Ball"), "SphereCollider")["radius"] = -0.5; }); }, 1,
             {"{scene}: #Ball SphereCollider.radius: must be more than 0, got -0.5"}},
        Case{"a negative ball mass",
             [](Run& r) { r.Scene([](json& s) { Component(Template(s, "Ball"), "Rigidbody")["mass"] = -1; }); }, 1,
             {"{scene}: #Ball Rigidbody.mass: must be more than 0, got -1"}},
        Case{"a negative tube inner radius",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "Tube"), "TubeCollider")["innerRadius"] = -0.8; }); }, 1,
             {"{scene}: /Tube TubeCollider.innerRadius: must be more than 0, got -0.8"}},
        Case{"a field of view of 0",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "Main Camera"), "Camera")["fieldOfView"] = 0; }); }, 1,
             {"{scene}: /Main Camera Camera.fieldOfView: must be more than 0 and less than 180, got 0"}},
        Case{"a field of view of 200",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "Main Camera"), "Camera")["fieldOfView"] = 200; }); }, 1,
             {"Camera.fieldOfView: must be more than 0 and less than 180, got 200"}},
        Case{"a press button step of 0",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "HUD"), "ClickableButton")["Step"] = 0; }); }, 1,
             {"{scene}: /HUD/FinishDialog/Panel/NextButton ClickableButton.Step: must be other than 0, got 0"}},
        Case{"a confetti count of -1",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "Confetti"), "ParticleBurst")["count"] = -1; }); }, 1,
             {"{scene}: /Confetti ParticleBurst.count: must be at least 0 and at most 10000, got -1"}},
        Case{"a confetti count of 2147483647",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "Confetti"), "ParticleBurst")["count"] = 2147483647; }); },
             1, {"/Confetti ParticleBurst.count: must be at least 0 and at most 10000, got 2147483647"}},
        Case{"a bad value in a template never cloned",
             [](Run& r) {
                 r.Scene([](json& s) { Component(Template(s, "FailDialog"), "ClickableButton")["Offset"] = "high"; });
             },
             1, {"{scene}: #FailDialog/Panel/ReplayButton ClickableButton.Offset: expected a number, got \"high\""}}),
    CaseName);

}  // namespace
