// QuadBatch: the vertices of many coloured quads, already in their final space (world units for
// the scene, pixels for the UI), so one draw call draws a whole sorted run of sprites, text and
// confetti. The builders below turn the engine's renderers and UI items into quads. Pure CPU.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/symbol_atlas.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui_draw_item.h"

namespace platform {

class FontAtlas;

struct BatchVertex {
    Vec3 Position{0.0f};
    Vec2 Uv{0.0f};
    Color Tint;
    Vec4 Params{0.0f};  // see render_shaders.h
    float Radius = 0.0f;
};

class QuadBatch {
public:
    // corners: bottom-left, bottom-right, top-right, top-left; uv0 at bottom-left, uv1 top-right.
    void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uv0, Vec2 uv1, Color tint, Vec4 params, float radius = 0.0f);
    // A tint per corner, blended across the quad.
    void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uv0, Vec2 uv1, const std::array<Color, 4>& tints, Vec4 params,
                 float radius = 0.0f);
    void Clear() { vertices.clear(); }
    bool IsEmpty() const { return vertices.empty(); }
    size_t QuadCount() const { return vertices.size() / 6; }
    // Two triangles (six vertices) per quad.
    const std::vector<BatchVertex>& Vertices() const { return vertices; }

private:
    std::vector<BatchVertex> vertices;
};

// A sprite of the given size, centred on its object, in the object's xy plane; nothing when it is
// wholly transparent.
void AddSprite(QuadBatch& batch, const SymbolAtlas& symbols, const Mat4& localToWorld, const SpriteRenderer& sprite);
// A text mesh's lines in its object's xy plane, placed by its anchor.
void AddTextMesh(QuadBatch& batch, const FontAtlas& font, const Mat4& localToWorld, const TextMesh& text);
// Confetti flakes facing the camera (cameraRight, cameraUp: unit world axes of the view).
void AddParticles(QuadBatch& batch, const std::vector<Particle>& particles, Vec3 cameraRight, Vec3 cameraUp);
// One UI item in screen pixels: a rectangle (plain or a procedural sprite by name) or a line of
// text aligned in its rectangle and centred vertically.
void AddCanvasItem(QuadBatch& batch, const FontAtlas& font, const SymbolAtlas& symbols, const UiDrawItem& item);

}  // namespace platform
