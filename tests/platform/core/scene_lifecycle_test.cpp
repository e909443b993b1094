/*
 * Follows objects from loading to destruction by reading the journal that Recorder components
 * write. Most tests load a small scene, step the runtime frame by frame and compare the order or
 * number of journal entries. Handles taken beforehand show when an object is really gone, as
 * destroying and scene changes take effect at the end of a frame. The later tests build their
 * objects in code and check searching by type and late children of a marked parent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/recorder.h"
#include "support/temp_assets.h"

namespace {

using coretest::Journal;
using coretest::Recorder;
using platform::Ref;
using platform::SceneObject;

constexpr float cFrame = 1.0f / 60.0f;

class SceneLifecycle : public ::testing::Test {
protected:
    // The runtime's initializer reads the folder path, so assets must stay declared before
    // runtime.
    SceneLifecycle() : runtime({.AssetsFolder = assets.Path()}) {
        coretest::RegisterRecorder(runtime.Registry());
        // The journal is shared by the whole program and still holds the entries of earlier tests.
        Journal().clear();
        // A has a child, and B refers to both: to the child as an object, and to A's component by
        // type with "/A:Recorder".
        assets.WriteScene("Two", R"({"objects": [
            {"name": "A", "components": [{"type": "Recorder"}],
             "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]},
            {"name": "B", "components": [{"type": "Recorder", "other": "/A/Child", "peer": "/A:Recorder"}]}
        ]})");
        assets.WriteScene("Empty", R"({"objects": []})");
    }

    testsupport::TempAssets assets;
    platform::Runtime runtime;
};

// Position of the first matching entry. A missing one gives SIZE_MAX, so it can never pass as the
// earlier of two entries.
size_t IndexOf(const std::string& entry) {
    auto it = std::find(Journal().begin(), Journal().end(), entry);
    return it == Journal().end() ? SIZE_MAX : static_cast<size_t>(it - Journal().begin());
}

TEST_F(SceneLifecycle, EveryObjectComesToLifeBeforeAnyFirstFrameAndStartPrecedesUpdate) {
    runtime.LoadSceneNow("Two");
    // A copy, because later frames add to the journal.
    std::vector<std::string> afterLoad = Journal();
    // Objects wake in file order, a parent before its children and A's whole branch before B. No
    // "start" or "update" is there yet, as no frame has run.
    EXPECT_EQ(afterLoad, (std::vector<std::string>{"awake A", "awake Child", "awake B"}));
    runtime.Frame(cFrame);
    // B comes after A, yet its start precedes A's update: all starts run before the first update,
    // not object by object.
    EXPECT_LT(IndexOf("start B"), IndexOf("update A"));
    EXPECT_LT(IndexOf("start A"), IndexOf("update A"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start A"), 1);
    runtime.Frame(cFrame);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start A"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "update A"), 2);
}

TEST_F(SceneLifecycle, ReferencesByPathResolveToTheObjectAndComponent) {
    runtime.LoadSceneNow("Two");
    auto* b = runtime.GetScene().Find("/B")->GetComponent<Recorder>();
    ASSERT_TRUE(b->other);
    EXPECT_EQ(b->other->Path(), "/A/Child");
    ASSERT_TRUE(b->peer);
    EXPECT_EQ(&b->peer->Object(), runtime.GetScene().Find("/A"));
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndClearsHandles) {
    runtime.LoadSceneNow("Two");
    runtime.Frame(cFrame);
    SceneObject* a = runtime.GetScene().Find("/A");
    Ref<SceneObject> aRef(a);
    Ref<SceneObject> childRef(runtime.GetScene().Find("/A/Child"));
    Ref<Recorder> recorder(a->GetComponent<Recorder>());
    runtime.GetScene().Destroy(*a);
    EXPECT_TRUE(aRef) << "still there until the end of the frame";
    EXPECT_EQ(IndexOf("destroy A"), SIZE_MAX);
    // Removes the "update A" of the first frame, so that the check below sees only what happens
    // after the marking.
    Journal().clear();
    runtime.Frame(cFrame);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_LT(IndexOf("destroy Child"), IndexOf("destroy A")) << "children first";
    EXPECT_EQ(IndexOf("update A"), SIZE_MAX) << "marked objects take no further updates";
    EXPECT_EQ(runtime.GetScene().Find("/A"), nullptr);
}

TEST_F(SceneLifecycle, SceneLoadDestroysAllButSurvivorsAtTheEndOfTheFrame) {
    runtime.LoadSceneNow("Two");
    Ref<SceneObject> a(runtime.GetScene().Find("/A"));
    Ref<SceneObject> b(runtime.GetScene().Find("/B"));
    Ref<SceneObject> child(runtime.GetScene().Find("/A/Child"));
    // Child sits below A, which does not survive, so it has to be moved to the root to stay alive.
    child->SurviveSceneLoads();
    // Unlike LoadSceneNow, this only asks for the change, which the next Frame carries out at its
    // end.
    runtime.LoadScene("Empty");
    EXPECT_TRUE(a);
    runtime.Frame(cFrame);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(runtime.GetScene().Name(), "Empty");
    // Reloading the same scene gives new objects; the old handles stay absent.
    runtime.LoadScene("Two");
    runtime.Frame(cFrame);
    // The new /A has the same path, but a handle belongs to one object and is not bound again by
    // name.
    EXPECT_FALSE(a);
    EXPECT_NE(runtime.GetScene().Find("/A"), nullptr);
    EXPECT_TRUE(child);
}

TEST_F(SceneLifecycle, AFailingHookIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    // Added in code by its C++ type, so it needs no entry in the registry.
    struct Thrower : platform::Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> errors;
    platform::EngineLog::SetSink([&](platform::LogLevel level, std::string_view text) {
        if (level == platform::LogLevel::Error) errors.emplace_back(text);
    });
    runtime.LoadSceneNow("Two");
    runtime.GetScene().Find("/A")->AddComponent<Thrower>();
    runtime.Frame(cFrame);
    // The sink refers to the local errors, so it is removed before an assertion can leave the
    // test.
    platform::EngineLog::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'A'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // B comes after A in the update order, so its entry proves that the exception ended only the
    // one hook.
    EXPECT_NE(IndexOf("update B"), SIZE_MAX) << "later objects still update";
}

TEST_F(SceneLifecycle, InactiveObjectsComeToLifeWhenFirstActivated) {
    assets.WriteScene("Hidden", R"({"objects": [
        {"name": "H", "active": false, "components": [{"type": "Recorder"}]}]})");
    runtime.LoadSceneNow("Hidden");
    runtime.Frame(cFrame);
    EXPECT_TRUE(Journal().empty());
    runtime.GetScene().Find("/H")->SetActive(true);
    // Waking happens inside SetActive itself, while start waits for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"awake H"}));
    runtime.Frame(cFrame);
    EXPECT_NE(IndexOf("start H"), SIZE_MAX);
}

TEST_F(SceneLifecycle, TemplateClonesResolveTheirOwnReferencesInsideTheClone) {
    assets.WriteScene("Spawner", R"({
        "objects": [{"name": "Root", "components": [{"type": "Recorder", "spawn": "#Ball"}]}],
        "templates": {"Ball": {"name": "Ball", "position": [1, 2, 3],
            "components": [{"type": "Recorder", "other": "./Body", "label": "ball"}],
            "children": [{"name": "Body"}]}}})");
    runtime.LoadSceneNow("Spawner");
    auto* root = runtime.GetScene().Find("/Root");
    // A reference into the component's own field, valid only while Root lives.
    const platform::Template& spawn = root->GetComponent<Recorder>()->spawn;
    ASSERT_TRUE(spawn);
    SceneObject& first = runtime.GetScene().Instantiate(spawn, root);
    SceneObject& second = runtime.GetScene().Instantiate(spawn);
    auto* a = first.GetComponent<Recorder>();
    auto* b = second.GetComponent<Recorder>();
    // "./Body" is resolved from the root of each clone, so each finds its own Body and not that of
    // the other clone or the template.
    EXPECT_EQ(&a->other->GetTransform(), first.GetTransform().Find("Body"));
    EXPECT_EQ(&b->other->GetTransform(), second.GetTransform().Find("Body"));
    // The template's position is kept as the local position, so under a parent it counts from that
    // parent.
    EXPECT_EQ(first.GetTransform().GetLocalPosition(), platform::Vec3(1, 2, 3));
    EXPECT_EQ(first.GetTransform().GetParent(), &root->GetTransform());
    EXPECT_EQ(second.GetTransform().GetParent(), nullptr);
    // The label replaces the object's name in the entries. Two clones give exactly two, so the
    // template itself is never woken.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "awake ball"), 2);
}

}  // namespace

namespace {

// The search is repeated after each change, so a result remembered from before would be noticed.
TEST(SceneFindAll, FollowsObjectsAndComponentsAsTheyComeAndGo) {
    platform::Runtime runtime;
    platform::Scene& scene = runtime.GetScene();
    EXPECT_TRUE(scene.FindAll<Recorder>().empty());
    SceneObject& a = scene.CreateObject("A");
    a.AddComponent<Recorder>();
    EXPECT_EQ(scene.FindAll<Recorder>().size(), 1u);
    SceneObject& b = scene.CreateObject("B", &a);
    // B has no Recorder yet, and a new object alone must not change the result.
    EXPECT_EQ(scene.FindAll<Recorder>().size(), 1u);
    b.AddComponent<Recorder>();
    ASSERT_EQ(scene.FindAll<Recorder>().size(), 2u);
    // Results follow the order of the objects: A first, then B.
    EXPECT_EQ(&scene.FindAll<Recorder>()[1]->Object(), &b);
    scene.Destroy(b);
    EXPECT_EQ(scene.FindAll<Recorder>().size(), 1u) << "marked objects are left out at once";
    runtime.Frame(cFrame);
    // Carrying out the destruction must not change the result again: B was already left out when
    // it was marked.
    ASSERT_EQ(scene.FindAll<Recorder>().size(), 1u);
    EXPECT_EQ(&scene.FindAll<Recorder>()[0]->Object(), &a);
}

}  // namespace

namespace {

TEST(SceneDestroy, AChildGivenToAMarkedObjectAfterwardsStaysAtTheRoot) {
    platform::Runtime runtime;
    platform::Scene& scene = runtime.GetScene();
    SceneObject& parent = scene.CreateObject("Parent");
    // Handles instead of pointers, since a pointer to a destroyed object could not be tested.
    Ref<SceneObject> marked(&scene.CreateObject("Marked", &parent));
    scene.Destroy(parent);
    // Created after the marking, so it carries no mark although its parent does. When Parent goes
    // at the end of the frame, Late moves to the root, and the object count falls from three to
    // one.
    Ref<SceneObject> late(&scene.CreateObject("Late", &parent));
    runtime.Frame(cFrame);
    EXPECT_FALSE(marked) << "a child marked with its parent goes with it";
    ASSERT_TRUE(late);
    EXPECT_EQ(late->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(scene.Find("/Late"), late.Get());
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

}  // namespace
