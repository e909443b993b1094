/*
 * Checks who owns a material and how scene files describe materials and sorting layers. Renderers
 * loaded from a scene point at one shared material, and GetMaterial gives a renderer its own copy
 * on first use, which is drawn from then on until another material is assigned. Malformed sections
 * and unknown names must stop the load with a SceneError, while an unknown layer name is given a
 * rank and goes on.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_sections.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/render_scene.h"
#include "support/temp_assets.h"

namespace platform {
namespace {

using testing::RenderScene;

const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};

TEST(Material, CopiesDoNotShareColours) {
    Material base("Ball");
    base.SetColor(MaterialColor, Red);
    base.SetColor(MaterialHighlightColor, Red);
    auto copy = base.Copy();
    copy->SetColor(MaterialColor, Green);
    copy->SetColor(MaterialHighlightColor, Green);
    copy->SetFloat(MaterialShininess, 8.0f);
    EXPECT_EQ(base.GetColor(MaterialColor), Red);
    EXPECT_EQ(base.GetColor(MaterialHighlightColor), Red);
    // A value set on the copy must not even appear as a new key in the original.
    EXPECT_FALSE(base.HasFloat(MaterialShininess));
    EXPECT_EQ(copy->GetColor(MaterialColor), Green);
    // A copy of a copy is independent too.
    auto second = copy->Copy();
    second->SetColor(MaterialColor, Red);
    EXPECT_EQ(copy->GetColor(MaterialColor), Green);
    EXPECT_FALSE(base.HasColor("_Other"));
    // Reading a colour that was never set gives a default Color instead of failing, so HasColor is
    // the way to tell the two apart.
    EXPECT_EQ(base.GetColor("_Other"), Color{});
}

// A colour can be a list of numbers or a hex text whose last pair is alpha: 80 is 128, so 128 /
// 255. A mesh can be given by name or by number, and 1 is the box.
constexpr const char* TwoBallsScene = R"({
  "materials": {"Red": {"_Color": [1, 0, 0], "_HColor": "#ff000080", "_Shininess": 24}},
  "objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Red"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": 1, "material": "Red"}]}
  ]})";

TEST(Material, SceneMaterialsAreSharedUntilARendererAsksForItsOwn) {
    RenderScene scene;
    scene.Build(TwoBallsScene);
    MeshRenderer& a = scene.Get<MeshRenderer>("/A");
    MeshRenderer& b = scene.Get<MeshRenderer>("/B");
    EXPECT_EQ(b.mesh, MeshKind::Box);
    ASSERT_TRUE(a.GetSharedMaterial());
    // Compares the pointers, so this proves one shared object and not two equal ones.
    EXPECT_EQ(a.GetSharedMaterial(), b.GetSharedMaterial());
    EXPECT_EQ(a.GetSharedMaterial()->GetColor(MaterialHighlightColor), (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_FLOAT_EQ(a.GetSharedMaterial()->GetFloat(MaterialShininess), 24.0f);

    // From here on A draws its own copy. Changes to it must reach neither the shared material nor
    // B.
    auto own = a.GetMaterial();
    EXPECT_EQ(a.GetMaterial(), own) << "the copy is made once";
    own->SetColor(MaterialColor, Green);
    EXPECT_EQ(a.DrawnMaterial()->GetColor(MaterialColor), Green);
    EXPECT_EQ(b.DrawnMaterial()->GetColor(MaterialColor), Red);
    EXPECT_EQ(a.GetSharedMaterial()->GetColor(MaterialColor), Red);

    // Setting a material replaces the own copy.
    auto blue = std::make_shared<Material>("Blue");
    blue->SetColor(MaterialColor, Color{0, 0, 1, 1});
    a.SetMaterial(blue);
    EXPECT_EQ(a.DrawnMaterial(), blue.get());
    // SetMaterial dropped the earlier copy, so this call makes a new one from blue. The caller's
    // material keeps its colour.
    a.GetMaterial()->SetColor(MaterialColor, Green);
    EXPECT_EQ(blue->GetColor(MaterialColor), (Color{0, 0, 1, 1}));
}

TEST(Material, OwnCopyFollowsASharedMaterialAssignedDirectly) {
    RenderScene scene;
    scene.Build(TwoBallsScene);
    MeshRenderer& a = scene.Get<MeshRenderer>("/A");
    a.GetMaterial()->SetColor(MaterialColor, Green);
    auto other = std::make_shared<Material>("Other");
    other->SetColor(MaterialColor, Color{0, 0, 1, 1});
    // Assigning the field goes past SetMaterial, so nothing tells the renderer to drop its copy.
    // It has to notice that the shared material is no longer the one the copy was made from.
    a.sharedMaterial = other;
    EXPECT_EQ(a.DrawnMaterial(), other.get()) << "a stale copy of the old material must not be drawn";
}

TEST(RenderSections, MalformedMaterialsAndLayersFailWithThePlace) {
    struct Case {
        const char* Section;
        const char* Json;
        const char* Expected;
    };
    // The last text must occur in the error message. For a bad property it is the material and the
    // property joined by a dot, so that an author can find the place in the file.
    const Case cases[] = {
        {"materials", R"({"Red": {"_Color": [1, 0]}})", "Red._Color"},
        {"materials", R"({"Red": {"_Color": "#12345"}})", "Red._Color"},
        {"materials", R"({"Red": {"_Color": ["a", 0, 0]}})", "Red._Color"},
        {"materials", R"({"Red": 3})", "Red"},
        {"materials", R"([1, 2])", "expected an object"},
        {"sortingLayers", R"([])", "non-empty"},
        {"sortingLayers", R"(["Default", 2])", "texts"},
    };
    for (const Case& c : cases) {
        testsupport::TempAssets assets;
        // The object list is empty and valid, which leaves the tested section as the one thing
        // that can fail.
        assets.WriteScene("Bad", std::string(R"({"objects": [], ")") + c.Section + "\": " + c.Json + "}");
        Runtime runtime(RuntimeOptions{.AssetsFolder = assets.Path()});
        // Has to come before the scene is read, so that the runtime knows these sections when it
        // meets them.
        InstallRenderSections(runtime);
        try {
            runtime.ReadSceneFile("Bad");
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test too.
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const SceneError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
        }
    }
}

TEST(SortingLayers, SceneListOrdersLayersAndUnknownNamesRankAsDefault) {
    RenderScene scene;
    // Before a scene brings its own list, there is a built-in one in which Default is drawn below
    // UI.
    EXPECT_LT(SortingLayers::ForScene(scene.GetScene()).Rank("Default"), SortingLayers::ForScene(scene.GetScene()).Rank("UI"));
    scene.Build(R"({"sortingLayers": ["Back", "Default", "Cards", "Text"], "objects": []})");
    const SortingLayers& layers = SortingLayers::ForScene(scene.GetScene());
    EXPECT_EQ(layers.Rank("Back"), 0);
    EXPECT_EQ(layers.Rank("Text"), 3);
    // Default is second in this list, so an unknown name ranks 1 here and not simply 0. The next
    // check shows the fallback to 0 for a list without Default.
    EXPECT_EQ(layers.Rank("Nonsense"), layers.Rank("Default"));
    EXPECT_EQ(SortingLayers({"A", "B"}).Rank("Nonsense"), 0);
}

TEST(MeshRenderer, UnknownMeshNameFailsTheLoad) {
    RenderScene scene;
    // A wrong mesh or material name must stop the load. Otherwise the object would be drawn
    // wrongly or be missing without a word.
    EXPECT_THROW(scene.Build(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "cone"}]}]})"), SceneError);
    EXPECT_THROW(scene.Build(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "material": "Missing"}]}]})"),
                 SceneError);
}

}  // namespace
}  // namespace platform
