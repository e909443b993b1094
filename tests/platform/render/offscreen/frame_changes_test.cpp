// A window draws a frame only when it would differ from the one on screen.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen/offscreen_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform::testing {
namespace {

using FrameChanges = OffscreenTest;

// One object of each drawable kind, written as list entries because SceneWith puts them into a
// full scene together with a camera. The confetti starts inactive: flying particles would change
// the picture at each step and spoil the check that nothing changed.
constexpr const char* Objects = R"(
  {"name": "Ball", "components": [{"type": "MeshRenderer", "material": "Red"}]},
  {"name": "Dot", "position": [1.5, 0, 0], "components": [{"type": "SpriteRenderer", "shape": "circle", "size": [1, 1]}]},
  {"name": "Label", "position": [0, -2, 0], "components": [{"type": "TextMesh", "text": "ok"}]},
  {"name": "Confetti", "active": false, "components": [{"type": "ParticleBurst", "count": 20}]})";
// Ends in a comma because other sections of the scene follow it.
constexpr const char* Materials = R"("materials": {"Red": {"_Color": [0.9, 0.1, 0.1, 1]}},)";

TEST_F(FrameChanges, AnUnchangedFrameIsNotDrawnAgainAndAnyChangeIsDrawn) {
    struct Case {
        const char* What;
        // Makes one visible change to a scene whose current frame has already been drawn.
        std::function<void(RenderScene&)> Change;
    };
    // Each case touches a different input of the picture, and an input left out of the comparison
    // would leave an outdated frame on screen. The move is just 0.01 units, so small differences
    // must count too.
    const Case cases[] = {
        {"a mesh moved", [](RenderScene& s) { s.Find("/Ball").GetTransform().SetPosition({0.01f, 0, 0}); }},
        {"a material's colour", [](RenderScene& s) { s.Get<MeshRenderer>("/Ball").GetMaterial()->SetColor(MaterialColor, {0, 1, 0, 1}); }},
        {"a mesh hidden", [](RenderScene& s) { s.Get<MeshRenderer>("/Ball").enabled = false; }},
        {"a sprite's colour", [](RenderScene& s) { s.Get<SpriteRenderer>("/Dot").color = {0, 0, 1, 1}; }},
        {"a text's words", [](RenderScene& s) { s.Get<TextMesh>("/Label").text = "no"; }},
        {"confetti flying", [](RenderScene& s) {
             // Switching the object on is followed by two steps, so that the burst has particles
             // in the air when the frame is compared.
             s.Find("/Confetti").SetActive(true);
             s.Step(2);
         }},
        {"the camera turned", [](RenderScene& s) { s.Find("/Camera").GetTransform().SetEulerAngles({0, 1, 0}); }},
        {"the screen resized", [](RenderScene& s) { s.Engine().GetScreen().Width = FrameWidth - 10; }},
        {"the background", [](RenderScene& s) { Camera::Main(s.GetScene())->backgroundTopColor = {1, 1, 1, 1}; }},
    };
    for (const Case& c : cases) {
        RenderScene scene(FrameWidth, FrameHeight);
        scene.Build(SceneWith(Objects, Materials));
        // The scene is new for each case but the renderer is kept. The frame it remembers shows
        // the previous case's change, so this one differs and has to be drawn.
        EXPECT_TRUE(renderer->RenderIfChanged(scene.Engine())) << "the first frame";
        // Time passes here without changing anything visible. The steps alone must not cause a
        // redraw.
        scene.Step(3);
        EXPECT_FALSE(renderer->RenderIfChanged(scene.Engine())) << "nothing changed, before " << c.What;
        c.Change(scene);
        EXPECT_TRUE(renderer->RenderIfChanged(scene.Engine())) << c.What;
        // Drawing must also record the new frame as the one shown. Without that, a single change
        // would cause a redraw forever.
        EXPECT_FALSE(renderer->RenderIfChanged(scene.Engine())) << "unchanged again after " << c.What;
    }
}

TEST_F(FrameChanges, AFrameDrawnOtherwiseOrForgottenIsDrawnAgain) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(Objects, Materials));
    ASSERT_TRUE(renderer->RenderIfChanged(scene.Engine()));
    // The scene has not changed, so only dropping the remembered frame can make the next call
    // draw.
    renderer->ForgetShownFrame();
    EXPECT_TRUE(renderer->RenderIfChanged(scene.Engine())) << "after the window lost its pixels";
    // Drawing by another route replaces the picture, so the remembered scene frame no longer tells
    // what is on screen.
    renderer->RenderClear(scene.Engine(), {0, 0, 0, 1});
    EXPECT_TRUE(renderer->RenderIfChanged(scene.Engine())) << "after another picture was drawn";
    const RenderEffects effects = renderer->Effects();
    // Flips the shadows alone and keeps the other effect. The scene is the same, so the effects
    // have to be part of the comparison.
    renderer->SetEffects({.Shadows = !effects.Shadows, .SmoothEdges = effects.SmoothEdges});
    EXPECT_TRUE(renderer->RenderIfChanged(scene.Engine())) << "after the effects changed";
    // Puts the effects back, so that later drawing with this renderer does not start with flipped
    // shadows.
    renderer->SetEffects(effects);
}

}  // namespace
}  // namespace platform::testing
