// Hostile inputs against the real binary: each row is one mutation that once crashed, hung or
// passed as success. Each must end with exit 1 and one line naming the file and the place, or go
// on with a fallback and one line saying so.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/preference_store.h"
#include "support/process.h"
#include "support/temp_assets.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps font bytes as they are. An unreadable file gives an empty string, which
// json::parse then rejects with an exception.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsed afresh on each call, so the edits of one case cannot reach another.
json ShippedScene() { return json::parse(Slurp(fs::path(BALLORDER_ASSETS_DIR) / "scenes" / "Game.json")); }

// Looks only at the top level of the scene. The reference points into the scene's own array, so it
// must not be used after objects are added or erased.
json& Object(json& scene, const std::string& name) {
    for (json& object : scene["objects"]) {
        if (object["name"] == name) return object;
    }
    throw std::runtime_error("the shipped scene has no object " + name);
}

// The first component of the type in the tree below object (the object included).
json* FindComponent(json& object, const std::string& type) {
    if (object.contains("components")) {
        // An object's own components are looked at before its children, and each child's whole
        // subtree before the next child, so the first match in file order wins.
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

// Throws when the component is absent, so a case whose target has left the shipped scene fails
// instead of testing an unchanged file. The component may sit far below the object: for HUD, the
// first ClickableButton is the one on FinishDialog/Panel/NextButton.
json& Component(json& object, const std::string& type) {
    json* found = FindComponent(object, type);
    if (!found) throw std::runtime_error("the shipped scene has no " + type + " below " + object["name"].get<std::string>());
    return *found;
}

// An unknown name makes operator[] insert a null entry; no component is found in it, so Component
// still throws.
json& Template(json& scene, const std::string& name) { return scene["templates"][name]; }

// The folders of one run and its arguments.
struct Run {
    // Owns the temporary folders, so the Run must live until the game has ended and After has
    // looked at the results.
    testsupport::TempAssets Assets;
    testsupport::TempFolder Data;
    // Thirty headless frames are enough for cases refused at load; cases that need a player, a
    // picture or a trace replace the whole list.
    std::vector<std::string> Arguments{"--headless", "--frames", "30"};
    int TimeoutSeconds = 120;
    std::string Skip;  // why this machine cannot stage the case

    std::string ScenePath() const { return Assets.ScenePath("Game"); }
    // Starts from the shipped scene each time, so a second call replaces the first edit instead of
    // adding to it. All changes of one case belong in one edit.
    void Scene(const std::function<void(json&)>& edit) const {
        json scene = ShippedScene();
        edit(scene);
        Assets.WriteScene("Game", scene.dump());
    }
    // Placeholders in expected texts: {scene}, {assets}, {data}.
    std::string Expand(std::string text) const {
        // The first pair spells out its type because the loop cannot deduce one from bare braces.
        for (auto [key, value] : {std::pair<std::string, std::string>{"{scene}", ScenePath()},
                                  {"{assets}", Assets.Path()}, {"{data}", Data.Str()}}) {
            // The search goes on after the inserted value, so a path that happened to contain the
            // placeholder would not be expanded again without end.
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        }
        return text;
    }
};

// One row of the tables below. Make prepares the files and arguments before the game starts, and
// Check compares the outcome with the other fields.
struct Case {
    const char* Name;
    std::function<void(Run&)> Make;
    // The expected exit code. With 2, Check also demands the usage text after the message.
    int Exit;
    // Each part must occur somewhere in the error output after placeholders are expanded; their
    // order is not checked. Splitting a message leaves out pieces that vary, such as a line
    // number.
    std::vector<std::string> LineHas;
    std::function<void(const Run&)> After = nullptr;  // what must hold afterwards
};

// googletest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

// Runs one case from start to end: write the shipped scene, let Make change it, fill in the
// arguments, run the game, then judge the exit code, the error output and what is left on disk.
void Check(const Case& c) {
    SCOPED_TRACE(c.Name);
    Run run;
    // Writes the unchanged scene first, so Make finds a Game.json to edit, remove or replace, and
    // cases about other things need not mention it.
    run.Scene([](json&) {});
    c.Make(run);
    // Has to come after Make, which is what sets Skip, and before the game is started. The macro
    // returns from Check, so After does not run either.
    if (!run.Skip.empty()) GTEST_SKIP() << run.Skip;
    std::vector<std::string> arguments;
    // Expanded only now because the folder paths differ from run to run, while the case tables are
    // fixed.
    for (const std::string& argument : run.Arguments) arguments.push_back(run.Expand(argument));
    for (const char* flag : {"--assets", "--data-dir"}) {
        // A case that brings its own flag keeps it: the one with a file as data folder passes
        // --data-dir itself, and then only --assets is added.
        if (std::find(arguments.begin(), arguments.end(), flag) != arguments.end()) continue;
        arguments.push_back(flag);
        arguments.push_back(std::string(flag) == "--assets" ? run.Assets.Path() : run.Data.Str());
    }
    std::vector<std::string> environment;
    // Mesa unloads its driver at exit with allocations of its own still held, which the sanitizer
    // build cannot tell from ours; leaks of the rendering path are checked in the render tests.
    if (std::find(arguments.begin(), arguments.end(), "--offscreen") != arguments.end())
        environment.push_back("LSAN_OPTIONS=detect_leaks=0");
    auto result = testsupport::RunProcess(BALLORDER_BINARY, arguments, environment, run.TimeoutSeconds);
    std::cout << "[ " << c.Name << " ] exit " << result.ExitCode << ", stderr: " << result.Err.substr(0, 2000);
    EXPECT_EQ(result.ExitCode, c.Exit) << result.Err;
    if (c.Exit == 2) {
        // Bad arguments: the one line, then the usage.
        EXPECT_NE(result.Err.find("\n\nusage: ballorder"), std::string::npos) << result.Err;
        // Keeps the first line with its newline, so the count below finds one. Without a newline,
        // npos + 1 wraps to 0, the text becomes empty and the count fails.
        result.Err = result.Err.substr(0, result.Err.find('\n') + 1);
    }
    // Counts newlines, so a message without its final newline fails just as two lines do.
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << "one line:\n" << result.Err;
    for (const std::string& part : c.LineHas) {
        EXPECT_NE(result.Err.find(run.Expand(part)), std::string::npos) << "no \"" << run.Expand(part) << "\" in\n" << result.Err;
    }
    // The expectations above do not stop the function, so the state on disk is checked even when
    // the message was wrong.
    if (c.After) c.After(run);
}

// Writes depth openings and then depth closings: Nested("[", "]", 3) gives "[[[]]]". Plain loops
// over text let a depth of 100000 be made without recursion.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * depth);
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Shared by all the tables below; each instantiation adds its rows under its own prefix.
class SceneFile : public ::testing::TestWithParam<Case> {};
TEST_P(SceneFile, IsRefusedOrRunsWithOneLine) { Check(GetParam()); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.Name;
    // googletest accepts only letters, digits and underscores in a parameter name, so "BoardRef
    // null" becomes "BoardRef_null". Names within one table must still differ after this, or
    // registration fails.
    for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative char values.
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
                     // Picks objects by the component in their tree, not by name, so the scene is
                     // sure to have none left. remove_if only moves the kept objects forward; the
                     // erase cuts off the rest.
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
                 // Erasing the field and setting it to null are separate cases, as the messages
                 // differ: "is not set" against "is null".
                 r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController").erase("CardPosition"); });
             },
             1, {"{scene}: /GameController GameController.CardPosition: is not set"}},
        Case{"TubeRef null, autoplay",
             [](Run& r) {
                 r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController")["TubeRef"] = nullptr; });
                 // The built-in player is asked for here, yet the refusal at load must still come
                 // first, with the same kind of message as without it.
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
                 // A marker that is swapped for the deep array once the scene is text. Putting the
                 // array into the json value would make dump recurse 100000 levels in the test
                 // itself.
                 Component(Object(scene, "GameController"), "GameController")["GeneratePositionMin"] = "@";
                 // An indent of 1 spreads the scene over many lines, so the expected message is
                 // split around the line number.
                 std::string text = scene.dump(1);
                 // The 3 characters replaced are the marker and both its quotes, which leaves a
                 // bare array as the field's value.
                 text.replace(text.find("\"@\""), 3, Nested("[", "]", 100000));
                 r.Assets.WriteScene("Game", text);
             },
             1, {"{scene}: line ", ": nested deeper than 64 levels"}},
        Case{"Game.json linked to /dev/zero",
             [](Run& r) {
                 // Check has already written a Game.json, and create_symlink fails if the path
                 // exists.
                 fs::remove(r.ScenePath());
                 // /dev/zero has no end, so a loader that read until end of file would never
                 // finish; the file type has to be checked first.
                 fs::create_symlink("/dev/zero", r.ScenePath());
             },
             1, {"{scene}: is not a regular file"}},
        Case{"Game.json of 17 MiB",
             [](Run& r) {
                 // 17u << 20 is 17825792 bytes in one name, so the file passes the 16 MiB limit by
                 // size alone while still being valid JSON.
                 r.Scene([](json& s) { s["objects"].push_back({{"name", std::string(17u << 20, 'x')}}); });
             },
             1, {"{scene}: larger than 16 MiB"}},
        Case{"Game.json a folder",
             [](Run& r) {
                 // The regular file must go first, since a folder cannot be made over it.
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
             {"{scene}: #Ball/Body MeshRenderer.mesh: mesh number out of range 0..3"}},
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
                 // The edit touches only the template, so the place in the message begins with "#"
                 // where a scene object's path begins with "/".
                 r.Scene([](json& s) { Component(Template(s, "FailDialog"), "ClickableButton")["Offset"] = "high"; });
             },
             1, {"{scene}: #FailDialog/Panel/ReplayButton ClickableButton.Offset: expected a number, got \"high\""}}),
    CaseName);

// A built-in player with no level to play gives up, saying why.
INSTANTIATE_TEST_SUITE_P(
    Autoplay, SceneFile,
    ::testing::Values(
        Case{"no objects at all",
             [](Run& r) {
                 // Written directly instead of through Scene, so the file has no templates either.
                 r.Assets.WriteScene("Game", R"({"objects": []})");
                 r.Arguments = {"--headless", "--autoplay", "--levels", "1"};
             },
             1, {"ballorder: autoplay: no level started within 300 s of game time: the scene has no active GameController"}},
        Case{"no GameController",
             [](Run& r) {
                 r.Scene([](json& s) {
                     auto& objects = s["objects"];
                     // Removes any object with a GameController in its tree, as a single one left
                     // over would let a level start.
                     objects.erase(std::remove_if(objects.begin(), objects.end(),
                                                  [](json& o) { return FindComponent(o, "GameController") != nullptr; }),
                                   objects.end());
                 });
                 // No --levels here: the player must give up just the same when no goal was given.
                 r.Arguments = {"--headless", "--autoplay"};
             },
             1, {"autoplay: no level started within 300 s of game time: the scene has no active GameController"}},
        Case{"the GameController inactive",
             [](Run& r) {
                 // The object stays in the file, so the message can name it, unlike the cases
                 // where there is none to name.
                 r.Scene([](json& s) { Object(s, "GameController")["active"] = false; });
                 r.Arguments = {"--headless", "--autoplay", "--levels", "2"};
             },
             1, {"autoplay: no level started within 300 s of game time: the GameController on '/GameController' never started"}}),
    CaseName);

// A small file system that is full at once: only root can mount one.
class FullDisk {
public:
    // Makes the mount point, mounts a tmpfs of 4 KiB on it and fills that up. Without the right to
    // mount, it only leaves mounted false.
    FullDisk() {
        fs::create_directories(folder.Path() / "full");
        mounted = ::mount("tmpfs", Path().c_str(), "tmpfs", 0, "size=4k") == 0;
        // 65536 bytes cannot fit into 4 KiB, so the write stops when the space is gone. The
        // stream's failure is expected and not looked at.
        if (mounted) std::ofstream(Path() + "/filler", std::ios::binary) << std::string(1 << 16, 'x');
    }
    // The body runs before the members are destroyed, so the file system is detached before the
    // temporary folder holding its mount point goes away.
    ~FullDisk() {
        // MNT_DETACH takes the mount out of the tree even if something still holds a file open on
        // it.
        if (mounted) ::umount2(Path().c_str(), MNT_DETACH);
    }
    // Cases must ask this first: without the mount, Path is an ordinary folder with room to write.
    bool Mounted() const { return mounted; }
    std::string Path() const { return (folder.Path() / "full").string(); }

private:
    testsupport::TempFolder folder;
    bool mounted = false;
};

// Mounted on the first call and kept until the test program exits, so Make and After of a case see
// the same disk.
FullDisk& SharedFullDisk() {
    static FullDisk disk;
    return disk;
}

// The store object is a temporary that ends with the statement, so the test no longer holds it
// when Check starts the game.
void StoreLevel(const Run& r, int32_t level) { platform::PreferenceStore(r.Data.Str()).SetInt("GameDataManager.NextLevel", level); }
// A missing key reads as -1, so a store that was emptied or replaced fails as clearly as one with
// another level.
void ExpectStoredLevel(const Run& r, int32_t level) {
    EXPECT_EQ(platform::PreferenceStore(r.Data.Str()).GetInt("GameDataManager.NextLevel", -1), level);
}

// Output that did not reach the disk, or was never taken, is a failure naming the path.
INSTANTIATE_TEST_SUITE_P(
    Output, SceneFile,
    ::testing::Values(
        Case{"a screenshot to /dev/full",
             [](Run& r) { r.Arguments = {"--offscreen", "--frames", "3", "--screenshot", "/dev/full"}; }, 1,
             {"ballorder: cannot write the screenshot /dev/full: No space left on device"}},
        Case{"a screenshot to a full disk",
             [](Run& r) {
                 // Setting Skip does not leave Make; the arguments are still filled in below, and
                 // Check then skips before running anything.
                 if (!SharedFullDisk().Mounted()) r.Skip = "cannot mount a small tmpfs (needs root)";
                 r.Arguments = {"--offscreen", "--frames", "3", "--screenshot", SharedFullDisk().Path() + "/shot.png"};
             },
             1, {"cannot write the screenshot ", "/full/shot.png: No space left on device"},
             [](const Run&) { EXPECT_FALSE(fs::exists(SharedFullDisk().Path() + "/shot.png")) << "a part of a picture was left"; }},
        Case{"a screenshot with --frames 0",
             [](Run& r) { r.Arguments = {"--offscreen", "--frames", "0", "--screenshot", "{data}/shot.png"}; }, 1,
             {"the screenshot {data}/shot.png was not written: no frame was drawn (--frames 0)"}},
        Case{"a screenshot headless",
             [](Run& r) { r.Arguments = {"--headless", "--frames", "3", "--screenshot", "{data}/shot.png"}; }, 1,
             {"the screenshot {data}/shot.png was not written: it needs --offscreen or a window"}},
        Case{"a trace to /dev/full", [](Run& r) { r.Arguments = {"--headless", "--frames", "3", "--trace", "/dev/full"}; }, 1,
             {"ballorder: cannot write the trace /dev/full: No space left on device"}}),
    CaseName);

// The store: a file that is not ours is kept aside; no output may be written over it.
INSTANTIATE_TEST_SUITE_P(
    Store, SceneFile,
    ::testing::Values(
        Case{"a preferences table with other columns",
             [](Run& r) {
                 // Builds the database by hand before the game runs, since the game's own code
                 // would create the table with its proper columns.
                 sqlite3* db = nullptr;
                 sqlite3_open((r.Data.Path() / "prefs.sqlite").c_str(), &db);
                 // The row holds the game's own key with the value 5. Had the game taken it over,
                 // one win would store 6; starting afresh at level 1 stores 2, which is what After
                 // expects.
                 sqlite3_exec(db, "CREATE TABLE preferences (a, b); INSERT INTO preferences VALUES ('GameDataManager.NextLevel', 5)",
                              nullptr, nullptr, nullptr);
                 sqlite3_close(db);
                 r.Arguments = {"--headless", "--autoplay", "--levels", "1"};
             },
             0, {"preference store {data}/prefs.sqlite is damaged (table preferences has the columns (a, b), not (key, value)); kept it as"},
             [](const Run& r) { ExpectStoredLevel(r, 2); }},
        Case{"a trace over the store",
             [](Run& r) {
                 // Stores a level other than the starting one, so that reading 7 afterwards shows
                 // the old file survived and was not created anew.
                 StoreLevel(r, 7);
                 r.Arguments = {"--headless", "--frames", "30", "--trace", "{data}/prefs.sqlite"};
             },
             1, {"ballorder: --trace {data}/prefs.sqlite is the preference store"},
             [](const Run& r) { ExpectStoredLevel(r, 7); }},
        Case{"a trace over the store's journal by another path",
             [](Run& r) {
                 StoreLevel(r, 7);
                 // Climbs out of the data folder and back in by its name. The path names the
                 // store's journal but differs as text, so comparing strings would not notice it.
                 r.Arguments = {"--headless", "--frames", "30", "--trace", "{data}/../" + r.Data.Path().filename().string() + "/prefs.sqlite-journal"};
             },
             1, {"is the preference store's journal"}},
        Case{"a screenshot over the store",
             [](Run& r) {
                 // The refusal has to come before the picture is written; After reads the level
                 // back to see that the database is still whole.
                 StoreLevel(r, 7);
                 r.Arguments = {"--offscreen", "--frames", "3", "--screenshot", "{data}/prefs.sqlite"};
             },
             1, {"ballorder: --screenshot {data}/prefs.sqlite is the preference store"},
             [](const Run& r) { ExpectStoredLevel(r, 7); }}),
    CaseName);

// Messages that say what is wrong: the range, the missing template, what the path is.
INSTANTIATE_TEST_SUITE_P(
    Messages, SceneFile,
    ::testing::Values(
        Case{"--levels past the 32-bit range",
             [](Run& r) { r.Arguments = {"--headless", "--autoplay", "--levels", "99999999999"}; }, 2,
             {"ballorder: --levels needs a whole number from 1 to 2147483647, got \"99999999999\""}},
        Case{"--seed of 2^64", [](Run& r) { r.Arguments = {"--headless", "--seed", "18446744073709551616"}; }, 2,
             {"--seed needs a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""}},
        Case{"an object reference to a template that does not exist",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController")["TubeRef"] = "#Nope"; }); },
             1, {"{scene}: /GameController GameController.TubeRef: reference \"#Nope\" names no template: no template of that name exists"}},
        Case{"a template reference that names none",
             [](Run& r) { r.Scene([](json& s) { Component(Object(s, "GameController"), "GameController")["BallPrefab"] = "#Nope"; }); },
             1, {"GameController.BallPrefab: reference \"#Nope\" names no template: no template of that name exists (the file has Ball, Card"}},
        Case{"a folder in place of the font",
             [](Run& r) {
                 // Creates a folder bearing the font's file name, so the path exists and only
                 // opening it as a file can fail. The game is expected to go on with a system font
                 // and exit with 0.
                 fs::create_directories(r.Assets.Path() + "/fonts/DejaVuSans-Bold.ttf");
                 r.Arguments = {"--offscreen", "--frames", "3"};
             },
             0, {"font file '{assets}/fonts/DejaVuSans-Bold.ttf' is a folder, not a file; using /usr/share/fonts/"}},
        Case{"a data folder that is a file",
             [](Run& r) {
                 // Puts a regular file where the data folder should be, so creating the folder
                 // fails with "Not a directory".
                 std::ofstream(r.Data.File("file")) << "x";
                 r.Arguments = {"--headless", "--frames", "3", "--data-dir", "{data}/file"};
             },
             1, {"preference store {data}/file/prefs.sqlite: cannot create the folder {data}/file: Not a directory"}},
        Case{"a folder in place of the store",
             [](Run& r) { fs::create_directories(r.Data.Path() / "prefs.sqlite"); }, 1,
             {"preference store {data}/prefs.sqlite: unable to open database file ({data}/prefs.sqlite is a folder)"}},
        Case{"every analytics report refused",
             [](Run& r) {
                 // Constructs the store once and drops it, before the table and the trigger are
                 // added to its database file by hand.
                 platform::PreferenceStore(r.Data.Str());
                 sqlite3* db = nullptr;
                 sqlite3_open((r.Data.Path() / "prefs.sqlite").c_str(), &db);
                 // The trigger aborts each insert into the outbox with its own text, which must
                 // show up in the error line. IF NOT EXISTS lets this work whether or not the
                 // table is already there.
                 sqlite3_exec(db,
                              "CREATE TABLE IF NOT EXISTS analytics_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, utc_ms INTEGER NOT NULL, "
                              "name TEXT NOT NULL, args TEXT NOT NULL); CREATE TRIGGER refuse BEFORE INSERT ON analytics_outbox "
                              "BEGIN SELECT RAISE(ABORT, 'no reports today'); END",
                              nullptr, nullptr, nullptr);
                 sqlite3_close(db);
                 // Two levels bring more than one report, yet Check accepts a single line, so
                 // repeated refusals must not be printed again. Progress goes on regardless: two
                 // wins store level 3.
                 r.Arguments = {"--headless", "--autoplay", "--levels", "2"};
             },
             0, {"analytics: report refused: ", "no reports today"}, [](const Run& r) { ExpectStoredLevel(r, 3); }}),
    CaseName);

// ---- the font, damaged a few bytes at a time

constexpr const char* cSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Reads a big-endian number of up to 4 bytes: 0x01 0x02 gives 1 * 256 + 2 = 258. The range must
// lie inside b.
uint32_t Big(const std::string& b, size_t at, int bytes) {
    uint32_t value = 0;
    // Going through unsigned char keeps a byte such as 0xff from being sign-extended and setting
    // all the higher bits.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return value;
}

// Where each table of a TrueType file lies: tag → (offset, length).
std::map<std::string, std::pair<size_t, size_t>> Tables(const std::string& font) {
    std::map<std::string, std::pair<size_t, size_t>> tables;
    // The table count is the 16-bit number at byte 4 of the file header.
    for (uint32_t i = 0; i < Big(font, 4, 2); ++i) {
        // Records of 16 bytes follow the 12-byte header. For i = 2 the record is at 44, with its
        // tag there, the table's offset at 52 and its length at 56.
        size_t record = 12 + 16 * i;
        tables[font.substr(record, 4)] = {Big(font, record + 8, 4), Big(font, record + 12, 4)};
    }
    return tables;
}

// Named fixtures (the fields a font reader sizes its work by), then seeds that each change a few
// bytes inside one of the tables a reader walks first. The game either starts with the font or
// falls back to the system's with one line; never a hang, a crash or a sanitizer report (the
// sanitizer build aborts on one).
TEST(DamagedFont, StartsOrFallsBackWithOneLineForEveryDamage) {
    // The same file is the source of the damaged copies and the font the game must fall back to,
    // so without it there is nothing to test.
    if (!fs::exists(cSystemFont)) GTEST_SKIP() << "no system font " << cSystemFont;
    const std::string shipped = Slurp(cSystemFont);
    const auto tables = Tables(shipped);
    // Turns an offset within a table into one within the file; a table the font lacks makes
    // map::at throw.
    auto at = [&](const std::string& tag, size_t offset) { return tables.at(tag).first + offset; };
    struct Damage {
        std::string Name;
        std::string Bytes;
    };
    std::vector<Damage> damages;
    // Overwrites as many bytes as it is given, so the file keeps its size and the other tables
    // stay where the directory says they are.
    auto poke = [&](const std::string& name, size_t where, std::string bytes) {
        std::string damaged = shipped;
        damaged.replace(where, bytes.size(), bytes);
        damages.push_back({name, damaged});
    };
    // The explicit length is needed because a plain literal would end at its leading zero byte and
    // give an empty string. The "\xff\xff" cases have no zero and can do without.
    poke("head.unitsPerEm 1", at("head", 18), std::string("\x00\x01", 2));
    poke("head.unitsPerEm 65535", at("head", 18), "\xff\xff");
    poke("head.indexToLocFormat flipped", at("head", 50), std::string("\x00\x01", 2));
    poke("hhea.ascender -32768", at("hhea", 4), std::string("\x80\x00", 2));
    poke("hhea.numberOfHMetrics 65535", at("hhea", 34), "\xff\xff");
    {
        // The standard fixes the output of mt19937, so a given seed damages the same bytes with
        // the same values on each machine, and a failure can be repeated.
        std::mt19937 random(18);
        std::string damaged = shipped;
        const auto [offset, length] = tables.at("cmap");
        // Positions may repeat and a new value may equal the old one, so 18 is the most that
        // changes, not an exact count.
        for (int i = 0; i < 18; ++i) damaged[offset + random() % length] = static_cast<char>(random());
        damages.push_back({"18 bytes of cmap", damaged});
    }
    const std::vector<std::string> targets = {"head", "cmap", "hhea", "hmtx", "maxp", "loca", "glyf", "kern", "GPOS", "post"};
    constexpr unsigned cSeeds = 24;
    for (unsigned seed = 1; seed <= cSeeds; ++seed) {
        std::mt19937 random(seed);
        const std::string tag = targets[random() % targets.size()];
        // Checked before tables.at below, which would throw without saying which table is absent.
        ASSERT_TRUE(tables.count(tag)) << "the font has no " << tag;
        std::string damaged = shipped;
        const auto [offset, length] = tables.at(tag);
        // Gives 1 to 24 changes.
        const unsigned changes = 1 + random() % 24;
        // Damage stays within the first 512 bytes of the table, or within the whole of a shorter
        // one, so it hits the headers and early entries and cannot run into the next table.
        for (unsigned i = 0; i < changes; ++i) damaged[offset + random() % std::min<size_t>(length, 512)] = static_cast<char>(random());
        damages.push_back({"seed " + std::to_string(seed) + ": " + std::to_string(changes) + " bytes of " + tag, damaged});
    }

    auto started = std::chrono::steady_clock::now();
    int fellBack = 0;
    // Five named pokes, the cmap case and 24 seeds make 30 runs of the game.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        // New folders for each font, so no preference store carries over from the run before.
        testsupport::TempAssets assets;
        assets.WriteScene("Game", ShippedScene().dump());
        const fs::path font = fs::path(assets.Path()) / "fonts" / "DejaVuSans-Bold.ttf";
        fs::create_directories(font.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game opens it.
        std::ofstream(font, std::ios::binary) << damage.Bytes;
        // The assets folder serves as the data folder too. The 60 s limit is there for a font that
        // sends the reader into an endless loop.
        auto result = testsupport::RunProcess(BALLORDER_BINARY, {"--offscreen", "--frames", "2", "--assets", assets.Path(), "--data-dir", assets.Path()},
                                              {"LSAN_OPTIONS=detect_leaks=0"}, 60);
        // Zero is expected whichever font was used, since a damaged font is no reason to stop the
        // game.
        EXPECT_EQ(result.ExitCode, 0) << result.Err.substr(0, 3000);
        const long lines = std::count(result.Err.begin(), result.Err.end(), '\n');
        // No line means the game took the damaged font as it was; which fonts do so is left open.
        EXPECT_LE(lines, 1) << result.Err.substr(0, 3000);
        if (lines == 1) {
            ++fellBack;
            // The one line must name both the rejected file and the replacement, or it could be an
            // unrelated message.
            EXPECT_NE(result.Err.find(font.string()), std::string::npos) << result.Err;
            EXPECT_NE(result.Err.find(std::string("using ") + cSystemFont), std::string::npos) << result.Err;
        }
    }
    std::cout << "[ " << damages.size() << " damaged fonts ] " << fellBack << " fell back to the system font, the rest started with theirs, in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
}

}  // namespace
