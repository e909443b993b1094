// "MATCH THE CARD" is whole on every frame of the first level on every phone screen: each glyph
// corner is on screen, no box of the board or the stand lies between the camera and it, and the
// text faces the view: upright text under a camera looking down is squashed to 0.7 of its height,
// and with its feet on the far rim's edge it reads as cut off by the rim.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include "gameplay/game_scene_fixture.h"
#include "platform/render/font_atlas.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quad_batch.h"
#include "platform/render/text_mesh.h"

namespace gameplaytest {
namespace {

// Glyph corners as the renderer lays them out: bottom-left, bottom-right, top-right, top-left.
std::vector<std::array<Vec3, 4>> GlyphCorners(const platform::FontAtlas& font, const platform::TextMesh& text) {
    platform::QuadBatch batch;
    platform::AddTextMesh(batch, font, text.GetTransform().LocalToWorldMatrix(), text);
    const auto& v = batch.Vertices();
    std::vector<std::array<Vec3, 4>> glyphs;
    for (size_t q = 0; q + 6 <= v.size(); q += 6) glyphs.push_back({v[q].Position, v[q + 1].Position, v[q + 2].Position, v[q + 5].Position});
    return glyphs;
}

// The name of the box mesh the segment from `from` to `to` passes through before `to`, if any.
std::optional<std::string> BoxBefore(platform::Scene& scene, Vec3 from, Vec3 to) {
    for (const platform::MeshRenderer* box : scene.FindAll<platform::MeshRenderer>()) {
        if (box->mesh != platform::MeshKind::Box || !box->IsVisible()) continue;
        const platform::Mat4 toLocal = box->GetTransform().WorldToLocalMatrix();
        const Vec3 a(toLocal * platform::Vec4(from, 1.0f));
        const Vec3 d = Vec3(toLocal * platform::Vec4(to, 1.0f)) - a;
        float enter = 0.0f, leave = 0.999f;  // along the segment; the corner itself is not "before"
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(d[axis]) < 1e-7f) {
                if (std::abs(a[axis]) > 0.5f) enter = 2.0f;
                continue;
            }
            float t0 = (-0.5f - a[axis]) / d[axis], t1 = (0.5f - a[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter < leave) return box->Object().Path();
    }
    return std::nullopt;
}

class HintText : public testing::TestWithParam<ScreenSize> {};

TEST_P(HintText, IsWholeOnScreenInFrontOfTheBoardAndFacesTheViewOnEveryFrameOfTheFirstLevel) {
    const ScreenSize screenSize = GetParam();
    GameScene game({.StoredLevel = 1, .Width = screenSize.Width, .Height = screenSize.Height});
    std::string error;
    const auto font = platform::FontAtlas::Load(platform::FindFontFile(SourceAssets(), true), &error);
    ASSERT_TRUE(font) << error;
    std::vector<std::string> faults;
    for (int frame = 1; frame <= 240 && faults.size() < 8; ++frame) {
        game.Frame();
        const auto* text = game.Find("/HintText").GetComponent<platform::TextMesh>();
        ASSERT_NE(text, nullptr);
        if (!text->IsVisible()) continue;
        ASSERT_EQ(text->text, "MATCH THE CARD");
        const platform::Camera& camera = game.Camera();
        const Vec3 eye = camera.GetTransform().GetPosition();
        const auto glyphs = GlyphCorners(*font, *text);
        ASSERT_FALSE(glyphs.empty());
        for (size_t g = 0; g < glyphs.size(); ++g) {
            std::array<Vec3, 4> at;
            for (size_t k = 0; k < 4; ++k) {
                at[k] = camera.WorldToScreenPoint(glyphs[g][k]);
                std::ostringstream where;
                where << "frame " << frame << ", glyph " << g << " corner " << k << " at " << at[k].x << ", " << at[k].y;
                if (at[k].z <= 0.0f || at[k].x < 0.0f || at[k].x > float(screenSize.Width) || at[k].y < 0.0f ||
                    at[k].y > float(screenSize.Height))
                    faults.push_back(where.str() + " is off screen");
                if (auto box = BoxBefore(game.Engine().GetScene(), eye, glyphs[g][k]))
                    faults.push_back(where.str() + " is behind " + *box);
            }
            // Height over width on screen against the same in the text's own plane.
            const float laidOut = glm::distance(glyphs[g][3], glyphs[g][0]) / glm::distance(glyphs[g][1], glyphs[g][0]);
            const float seen = glm::distance(Vec3(at[3].x, at[3].y, 0.0f), Vec3(at[0].x, at[0].y, 0.0f)) /
                               glm::distance(Vec3(at[1].x, at[1].y, 0.0f), Vec3(at[0].x, at[0].y, 0.0f));
            if (seen < 0.9f * laidOut) {
                std::ostringstream squashed;
                squashed << "frame " << frame << ", glyph " << g << " keeps " << seen / laidOut << " of its height";
                faults.push_back(squashed.str());
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, HintText, testing::ValuesIn(PhoneScreens));

}  // namespace
}  // namespace gameplaytest
