// DialogManager in the game scene: clones go under the container and get the caller's own
// parameter dictionary when they implement IDialog.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <ostream>
#include <string>

#include "hud_scene.h"
#include "platform/core/scene.h"
#include "ui/dialog_manager.h"
#include "ui/fail_dialog.h"
#include "ui/i_dialog.h"

namespace ballorder::testing {
namespace {

// A dialog that keeps what it was handed.
class RecordingDialog : public platform::Component, public IDialog {
public:
    int Calls = 0;
    // Shares ownership with the caller instead of copying, so a test can compare the two pointers.
    // Null means either no call or a call without a dictionary; Calls tells the two apart.
    std::shared_ptr<DialogParams> Received;
    void SetDialogParams(std::shared_ptr<DialogParams> paramsDictionary) override {
        ++Calls;
        Received = std::move(paramsDictionary);
    }
};

// The scale and rotation differ from an identity pose, so a clone that lost its local pose would
// show. The component type "RecordingDialog" has to match the name registered in MakeScene().
const nlohmann::json cParamsDialog = R"({
    "ParamsDialog": {
        "name": "ParamsDialog", "scale": [0.5, 0.5, 0.5], "rotation": [0, 0, 30],
        "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]}, {"type": "RecordingDialog"}],
        "children": [{"name": "Body", "components": [{"type": "RectTransform"}]}]
    }
})"_json;

HudScene MakeScene() {
    // HudScene runs this callback in its constructor, so the type is known before Start() loads
    // the scene that holds the template.
    return HudScene(cParamsDialog, [](platform::ComponentRegistry& registry) { registry.Register<RecordingDialog>("RecordingDialog"); });
}

struct AddDialogCase {
    std::string Name;
    std::string Template;
    bool PassDictionary;
    // Whether the template carries a RecordingDialog, and so whether a handover is expected at
    // all.
    bool HasReceiver;

    friend void PrintTo(const AddDialogCase& c, std::ostream* os) { *os << c.Name; }
};

class AddDialogTest : public ::testing::TestWithParam<AddDialogCase> {};

TEST_P(AddDialogTest, ClonesUnderTheContainerAndHandsOverTheCallersDictionary) {
    const AddDialogCase& c = GetParam();
    HudScene scene = MakeScene();
    scene.Start();
    DialogManager* manager = DialogManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager, scene.Find("/HUD").GetComponent<DialogManager>());

    auto dictionary = c.PassDictionary ? std::make_shared<DialogParams>(DialogParams{{"level", 4}}) : nullptr;
    platform::Template source = scene.Engine().GetScene().FindTemplate(c.Template);
    ASSERT_TRUE(source);
    platform::SceneObject& clone = manager->AddDialog(source, dictionary);

    EXPECT_EQ(clone.GetTransform().GetParent(), &scene.Find("/HUD/Dialogs").GetTransform());
    // A count of one also shows that a single call leaves a single clone in the container.
    EXPECT_EQ(scene.Find("/HUD/Dialogs").GetTransform().Children().size(), 1u);
    EXPECT_EQ(clone.GetName(), c.Template);

    auto* receiver = clone.GetComponent<RecordingDialog>();
    // Asserted rather than just branched on: a clone that lost its receiver would otherwise slip
    // past the handover checks.
    ASSERT_EQ(receiver != nullptr, c.HasReceiver);
    if (receiver) {
        // The template's local pose under its new parent.
        EXPECT_EQ(clone.GetTransform().GetLocalScale(), platform::Vec3(0.5f));
        // The angle goes through a quaternion and back in floats, so it gets a tolerance, while
        // the scale of 0.5 is compared exactly.
        EXPECT_NEAR(platform::QuatToEuler(clone.GetTransform().GetLocalRotation()).z, 30.0f, 1e-3f);
        EXPECT_EQ(receiver->Calls, 1);
        // Pointer equality, so a copy with the same entries would fail. Without a dictionary both
        // sides are null, yet the call is still expected once.
        EXPECT_EQ(receiver->Received, dictionary);
        if (dictionary) {
            // Its own object: what the dialog writes, the caller reads.
            (*receiver->Received)["answer"] = std::string("yes");
            EXPECT_EQ(std::any_cast<std::string>(dictionary->at("answer")), "yes");
        }
    } else {
        EXPECT_NE(clone.GetComponent<FailDialog>(), nullptr);
        if (dictionary) {
            // Only the local variable still owns it: any share taken during AddDialog() has been
            // released by now.
            EXPECT_EQ(dictionary.use_count(), 1) << "nobody kept the dictionary";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, AddDialogTest,
                         ::testing::Values(AddDialogCase{"WithIDialogAndDictionary", "ParamsDialog", true, true},
                                           AddDialogCase{"WithIDialogWithoutDictionary", "ParamsDialog", false, true},
                                           AddDialogCase{"WithoutIDialog", "FailDialog", true, false}),
                         [](const ::testing::TestParamInfo<AddDialogCase>& info) { return info.param.Name; });

TEST(DialogManagerInstanceTest, FollowsTheLastManagerAndReadsNullOnceItsSceneIsGone) {
    HudScene scene = MakeScene();
    scene.Start();
    // A separate handle to the first manager, kept to see it turn false when its object is
    // destroyed while Instance moves on.
    platform::Ref<DialogManager> first = DialogManager::Instance;
    ASSERT_TRUE(first);

    scene.Engine().LoadScene("Game");
    // LoadScene() only requests the change; the swap happens at the end of this frame, and the new
    // manager is already in Instance by then.
    scene.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(DialogManager::Instance.Get(), scene.Find("/HUD").GetComponent<DialogManager>());

    // No manager comes to life in a scene without one; the old one is gone, not dangling.
    scene.Engine().LoadScene("Empty");
    scene.Step();
    EXPECT_EQ(DialogManager::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace ballorder::testing
