/*
 * Loads scene files that are wrong in one way each, and checks that the error names the file, the
 * place in it and what was expected. Every case runs through the same steps: a good scene is
 * loaded, the bad one is tried, the message is searched, and the state left behind is examined.
 * Some errors are found before the running scene is unloaded and others only after, and each case
 * says which. The remaining tests cover missing files, refused scene names and a file whose fields
 * must all be read correctly.
 */
#include <gtest/gtest.h>

#include "platform/core/recorder.h"
#include "support/temp_assets.h"

namespace {

// One row of the table below: a file's text and what its refusal must look like.
struct BadScene {
    // Also becomes the test's name, with characters other than letters and digits turned into
    // underscores, so two cases must still differ after that.
    const char* Case;
    std::string Json;
    // Every fragment has to occur in the message, in any order. Places are written as object path,
    // component type and field, such as "/A Recorder.colour"; inside a template the path starts
    // with the template's name, as in "#T/C".
    std::vector<std::string> MessageHas;
    bool RefusedBeforeUnloading = false;  // the file's shape is wrong: the running scene stays
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

// A component type with the load-time demands: a required reference, a bounded number and
// another type it needs active in the scene.
void RegisterStrict(platform::ComponentRegistry& registry) {
    // Registers the same C++ class under a second name. Needed types are looked up by registered
    // name: an object holding only a "Strict" does not satisfy the need for a "Recorder", although
    // both are the same class. Between includes both bounds, so 9 passes and 10 fails, while
    // Positive refuses 0 itself.
    registry.Register<coretest::Recorder>("Strict")
        .Field("other", &coretest::Recorder::other)
        .Field("count", &coretest::Recorder::count, platform::Between<int32_t>(1, 9))
        .Field("speed", &coretest::Recorder::speed, platform::Positive<float>())
        .Required("other")
        .NeedsInScene("Recorder");
}

std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_P(SceneFileErrors, AreRefusedWithTheFileThePlaceAndWhatWasExpected) {
    const BadScene& bad = GetParam();
    // Declared before the runtime so that it is destroyed after it.
    testsupport::TempAssets assets;
    assets.WriteScene("Bad", bad.Json);
    assets.WriteScene("Good", R"({"objects": [{"name": "Keep"}]})");
    platform::Runtime runtime({.AssetsFolder = assets.Path()});
    // Both types must be known before the load, or the cases would fail on an unknown component
    // type instead of the error they are about.
    coretest::RegisterRecorder(runtime.Registry());
    RegisterStrict(runtime.Registry());
    // Puts a scene in place first, so that the checks below can tell whether the failed load has
    // unloaded it.
    runtime.LoadSceneNow("Good");
    try {
        runtime.LoadSceneNow("Bad");
        // Reached only when the bad file was accepted; FAIL also leaves the test here.
        FAIL() << bad.Case << ": loaded";
    } catch (const platform::SceneError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(assets.ScenePath("Bad")), std::string::npos) << message;
        for (const std::string& part : bad.MessageHas) EXPECT_NE(message.find(part), std::string::npos) << bad.Case << ": " << message;
    }
    // Nothing half-built is left behind, and the running scene keeps going.
    EXPECT_EQ(runtime.GetScene().Find("/A"), nullptr);
    // Errors in the file's shape are found while Keep is still running, so it stays. Errors in
    // components, references or templates come up after the unloading, so then neither Keep nor
    // any part of the new scene is left.
    EXPECT_EQ(runtime.GetScene().Find("/Keep") != nullptr, bad.RefusedBeforeUnloading) << bad.Case;
    // The runtime must still be able to run a frame after a refusal, even with an empty scene.
    runtime.Frame(1.0f / 60.0f);
}

// Some cases depend on details of their text. 4294967296 is 2^32, one more than 32 bits can hold.
// "#12345" has five digits, too few for a colour. In the "missing component on target" case /A/B
// exists but has no Recorder, so finding the object is not enough. In the "needed type inactive"
// case R is not switched off itself: its parent P is, and that counts. The "too large" case puts a
// string of the maximum size inside further text, so the file is over the limit whatever that
// limit is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"not json", R"({"objects": [)", {"not valid JSON"}, true},
        BadScene{"no objects", R"({"templates": {}})", {"\"objects\""}, true},
        BadScene{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 {"/A", "unknown component type \"Nope\""}},
        BadScene{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
                 {"/A Recorder.colour", "no field \"colour\""}},
        BadScene{"wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": "three"}]}]})",
                 {"Recorder.count", "expected an integer", "\"three\""}},
        BadScene{"float for int", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 1.5}]}]})",
                 {"expected an integer"}},
        BadScene{"int out of range", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 4294967296}]}]})",
                 {"32-bit"}},
        BadScene{"short vector", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "offset": [1, 2]}]}]})",
                 {"Recorder.offset", "3 numbers"}},
        BadScene{"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "tint": "#12345"}]}]})",
                 {"Recorder.tint", "colour"}},
        BadScene{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "/Missing"}]}]})",
                 {"Recorder.other", "\"/Missing\" names no object"}},
        BadScene{"missing component on target", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "/A/B"}],
                 "children": [{"name": "B"}]}]})",
                 {"Recorder.peer", "/A/B"}},
        BadScene{"missing template", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "spawn": "#Ghost"}]}]})",
                 {"\"#Ghost\" names no template"}},
        BadScene{"unknown section", R"({"objects": [], "layers": []})", {"layers", "unknown section"}, true},
        BadScene{"nameless object", R"({"objects": [{"position": [0, 0, 0]}]})", {"\"name\""}, true},
        BadScene{"nested too deep", "{\"objects\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"Recorder\", \"numbers\": " + Deep(62) + "}]}]}",
                 {"line 2: nested deeper than 64 levels"}, true},
        BadScene{"too large", "{\"objects\": [], \"x\": \"" + std::string(platform::cSceneFileMaxBytes, 'x') + "\"}",
                 {"larger than 16 MiB"}, true},
        BadScene{"required field left out", R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                 {"name": "A", "components": [{"type": "Strict"}]}]})",
                 {"/A Strict.other", "is not set"}},
        BadScene{"required field null", R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                 {"name": "A", "components": [{"type": "Strict", "other": null}]}]})",
                 {"/A Strict.other", "is null"}},
        BadScene{"integer out of range", R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                 {"name": "A", "components": [{"type": "Strict", "other": "/R", "count": 10}]}]})",
                 {"/A Strict.count", "must be at least 1 and at most 9, got 10"}},
        BadScene{"zero where more than zero", R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                 {"name": "A", "components": [{"type": "Strict", "other": "/R", "speed": 0}]}]})",
                 {"/A Strict.speed", "must be more than 0, got 0"}},
        BadScene{"needed type absent", R"({"objects": [{"name": "A", "components": [{"type": "Strict", "other": "/A"}]}]})",
                 {"/A Strict", "needs a Recorder in the scene"}},
        BadScene{"needed type inactive", R"({"objects": [{"name": "P", "children": [{"name": "R", "components": [{"type": "Recorder"}]}],
                 "active": false}, {"name": "A", "components": [{"type": "Strict", "other": "/A"}]}]})",
                 {"/A Strict", "needs an active Recorder", "'/P/R' is inactive"}},
        BadScene{"bad value in a template", R"({"objects": [{"name": "A"}],
                 "templates": {"T": {"name": "Root", "children": [{"name": "C", "components": [{"type": "Recorder", "count": "x"}]}]}}})",
                 {"#T/C Recorder.count", "expected an integer"}},
        BadScene{"template referring outside itself", R"({"objects": [{"name": "A"}],
                 "templates": {"T": {"name": "Root", "components": [{"type": "Recorder", "other": "./Missing"}]}}})",
                 {"#T Recorder.other", "\"./Missing\" names no object"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "float for int"
        // becomes "float_for_int".
        std::string name = info.param.Case;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SceneFile, AMissingFileNamesThePath) {
    testsupport::TempAssets assets;
    platform::Runtime runtime({.AssetsFolder = assets.Path()});
    try {
        runtime.LoadSceneNow("Nowhere");
        FAIL();
    } catch (const platform::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(assets.ScenePath("Nowhere")), std::string::npos);
    }
}

TEST(SceneFile, SceneNamesCannotLeaveTheScenesFolder) {
    testsupport::TempAssets assets;
    platform::Runtime runtime({.AssetsFolder = assets.Path()});
    // A step to the parent folder, an absolute path, an empty name and a name with a leading dot.
    for (const char* name : {"../Game", "/etc/passwd", "", ".hidden"}) {
        EXPECT_THROW(runtime.LoadSceneNow(name), platform::SceneError) << name;
    }
}

TEST(SceneFile, FieldsOfEveryKindAreRead) {
    testsupport::TempAssets assets;
    assets.WriteScene("All", R"({"objects": [{"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Recorder", "count": -7, "speed": 2.5, "flag": true, "label": "x",
        "offset": [1, 0, -1], "tint": "#ff000080", "numbers": [3, 1, 2]}]}]})");
    platform::Runtime runtime({.AssetsFolder = assets.Path()});
    coretest::RegisterRecorder(runtime.Registry());
    runtime.LoadSceneNow("All");
    platform::SceneObject* a = runtime.GetScene().Find("/A");
    auto* r = a->GetComponent<coretest::Recorder>();
    // Negative on purpose, to show that the sign survives the reading.
    EXPECT_EQ(r->count, -7);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->offset, platform::Vec3(1, 0, -1));
    EXPECT_FLOAT_EQ(r->tint.R, 1.0f);
    // The last two digits of "#ff000080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502. The first two, ff, give 255 / 255 = 1 for red.
    EXPECT_NEAR(r->tint.A, 128 / 255.0f, 1e-6);
    EXPECT_EQ(r->numbers, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(a->GetTransform().GetPosition(), platform::Vec3(1, 2, 3));
    // Angles in the file are degrees. The tolerance allows for rounding when the stored rotation
    // is turned back into angles.
    EXPECT_NEAR(a->GetTransform().GetEulerAngles().y, 90.0f, 1e-3);
    auto poke = runtime.Registry().FindMethod("Recorder", "Poke");
    ASSERT_TRUE(poke);
    // Drops the entries that loading wrote, such as "awake x", so that the last entry can only
    // come from the call below.
    coretest::Journal().clear();
    poke(*r);
    // The method found by name runs on the component passed to it, whose label "x" was read from
    // the file.
    EXPECT_EQ(coretest::Journal().back(), "poke x");
}

}  // namespace
