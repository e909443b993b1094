/*
 * Turns sprites, text, particles and UI items into triangle vertices on the CPU. Each builder
 * works out corners in a local plane or directly in the world, and they all end in
 * QuadBatch::AddQuad, which appends six vertices. The Params of a vertex tell the batch shader how
 * to fill the quad: x is the mode, y the atlas layer and zw a box's half size. Quads keep the
 * order in which they were added, so callers must add them in drawing order.
 */
#include "platform/render/quad_batch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/render/font_atlas.h"
#include "platform/render/render_shaders.h"

namespace platform {
namespace {

// Splits at each newline and keeps empty lines, so "a\n" gives "a" and "", and empty text gives
// one empty line. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Drops w without dividing by it, so the matrix must be affine; a projection would give wrong
// positions.
Vec3 Apply(const Mat4& m, Vec2 p) { return Vec3(m * Vec4(p, 0.0f, 1.0f)); }

// Glyph quads of one line with its pen origin at origin, through toSpace (plane → target space).
void AddLine(QuadBatch& batch, const FontAtlas& font, const Mat4& toSpace, std::string_view line, float pixelSize, Vec2 origin,
             Color tint) {
    const Vec4 params(BatchModeDistance, BatchLayerFont, 0.0f, 0.0f);
    for (const GlyphQuad& g : font.LayoutLine(line, pixelSize)) {
        Vec2 a = origin + Vec2(g.X0, g.Y0), b = origin + Vec2(g.X1, g.Y1);
        batch.AddQuad({Apply(toSpace, a), Apply(toSpace, {b.x, a.y}), Apply(toSpace, b), Apply(toSpace, {a.x, b.y})}, {g.U0, g.V0},
                      {g.U1, g.V1}, tint, params);
    }
}

// A shape filling a rectangle of half size half about toSpace's origin. Circles and symbols fill
// the square in its middle.
void AddShape(QuadBatch& batch, const SymbolAtlas& symbols, const Mat4& toSpace, Vec2 half, SpriteShape shape, Color tint,
              float cornerRadius) {
    auto add = [&](Vec2 h, Vec2 uv0, Vec2 uv1, Vec4 params, float radius) {
        batch.AddQuad({Apply(toSpace, {-h.x, -h.y}), Apply(toSpace, {h.x, -h.y}), Apply(toSpace, h), Apply(toSpace, {-h.x, h.y})}, uv0, uv1,
                      tint, params, radius);
    };
    // Half sizes may be negative for a mirrored sprite, hence the absolute values: a half of (-3,
    // 2) gives a square of half side 2.
    const float side = std::min(std::abs(half.x), std::abs(half.y));
    const Vec2 square(side);
    if (shape == SpriteShape::Square || shape == SpriteShape::RoundedRect) {
        // The shader measures distance in the units of half, so the corner radius has to be in
        // those units too.
        add(half, {0.0f, 0.0f}, {1.0f, 1.0f}, Vec4(BatchModeBox, 0.0f, half), shape == SpriteShape::Square ? 0.0f : cornerRadius);
    } else if (shape == SpriteShape::Circle) {
        // A box whose corner radius equals its half side is a circle, so no separate shader mode
        // is needed.
        add(square, {0.0f, 0.0f}, {1.0f, 1.0f}, Vec4(BatchModeBox, 0.0f, square), side);
    } else if (std::optional<Vec4> cell = symbols.CellOf(shape)) {
        // The cell packs two UV corners, xy for the quad's bottom left and zw for its top right. A
        // shape without a cell adds nothing.
        add(square, {cell->x, cell->y}, {cell->z, cell->w}, Vec4(BatchModeDistance, BatchLayerSymbols, 0.0f, 0.0f), 0.0f);
    }
}

}  // namespace

void QuadBatch::AddQuad(const std::array<Vec3, 4>& c, Vec2 uv0, Vec2 uv1, Color tint, Vec4 params, float radius) {
    AddQuad(c, uv0, uv1, {tint, tint, tint, tint}, params, radius);
}

void QuadBatch::AddQuad(const std::array<Vec3, 4>& c, Vec2 uv0, Vec2 uv1, const std::array<Color, 4>& tints, Vec4 params,
                        float radius) {
    const BatchVertex v0{c[0], uv0, tints[0], params, radius};
    const BatchVertex v1{c[1], {uv1.x, uv0.y}, tints[1], params, radius};
    const BatchVertex v2{c[2], uv1, tints[2], params, radius};
    const BatchVertex v3{c[3], {uv0.x, uv1.y}, tints[3], params, radius};
    // Both triangles share the diagonal from v0 to v2 and wind the same way, so culling treats
    // them alike. QuadCount relies on there being six vertices.
    vertices.insert(vertices.end(), {v0, v1, v2, v0, v2, v3});
}

void AddSprite(QuadBatch& batch, const SymbolAtlas& symbols, const Mat4& m, const SpriteRenderer& sprite) {
    // A sprite that shows nothing costs its whole quad's pixels all the same.
    if (sprite.color.A <= 0.0f) return;
    AddShape(batch, symbols, m, sprite.size * 0.5f, sprite.shape, sprite.color, sprite.cornerRadius);
}

void AddTextMesh(QuadBatch& batch, const FontAtlas& font, const Mat4& m, const TextMesh& text) {
    if (text.text.empty() || text.characterSize <= 0.0f) return;
    const float size = text.characterSize;
    // Descent is subtracted because it is negative below the baseline: ascent 8, descent -2 and
    // gap 1 make 11.
    const float lineHeight = font.Ascent(size) - font.Descent(size) + font.LineGap(size);
    const auto lines = SplitLines(text.text);
    float width = 0.0f;
    for (std::string_view line : lines) width = std::max(width, font.LineWidth(line, size));
    // Gaps lie between lines only, so the last one is taken off; otherwise middle and lower
    // anchors would sit too high.
    const float height = lineHeight * static_cast<float>(lines.size()) - font.LineGap(size);
    const int anchor = static_cast<int>(text.anchor);
    // The anchor's numeric value is read as a three by three grid in row order, so 5 means column
    // 2, row 1: right, middle. Reordering the enum would move text.
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    // The top of the block above the object's origin: an upper anchor hangs the text below it, and
    // a lower one stands the text on it.
    const float top = row == 0 ? 0.0f : row == 1 ? height * 0.5f : height;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineWidth = font.LineWidth(lines[i], size);
        // Each line is shifted by its own width, so lines of different length align on the
        // anchor's side and not merely as a block.
        const float x = column == 0 ? 0.0f : column == 1 ? -lineWidth * 0.5f : -lineWidth;
        const float baseline = top - font.Ascent(size) - lineHeight * static_cast<float>(i);
        AddLine(batch, font, m, lines[i], size, {x, baseline}, text.color);
    }
}

void AddParticles(QuadBatch& batch, const std::vector<Particle>& particles, Vec3 right, Vec3 up) {
    for (const Particle& p : particles) {
        Color tint = p.Tint;
        tint.A *= p.Alpha();
        if (tint.A <= 0.0f) continue;
        // A paper flake: turning in the view plane while it flips, so its width pulses.
        const float c = std::cos(p.Spin), s = std::sin(p.Spin);
        // Ranges from 0.25 to 1, so a flake never narrows to nothing. The axis term shifts the
        // phase, so flakes with equal spin still flip at different moments.
        const float flip = 0.25f + 0.75f * std::abs(std::cos(p.Spin * 0.6f + p.SpinAxis.x * 3.0f));
        // The flip scales this side alone; the other stays at 0.6 of Size from edge to edge.
        const Vec3 along = (right * c + up * s) * (p.Size * 0.5f * flip);
        const Vec3 across = (up * c - right * s) * (p.Size * 0.3f);
        batch.AddQuad({p.Position - along - across, p.Position + along - across, p.Position + along + across, p.Position - along + across},
                      {0.0f, 0.0f}, {1.0f, 1.0f}, tint, Vec4(BatchModeSolid, 0.0f, 0.0f, 0.0f));
    }
}

void AddCanvasItem(QuadBatch& batch, const FontAtlas& font, const SymbolAtlas& symbols, const UiDrawItem& item) {
    const UiRect& r = item.Rect;
    const Vec2 centre(r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f);
    // Plane coordinates are pixels relative to the rectangle's centre, turned about it.
    Mat4 toScreen = glm::translate(Mat4(1.0f), Vec3(centre, 0.0f));
    // Applied after the translation in the matrix product, so points turn about the centre first
    // and are then moved into place.
    if (item.RotationDegrees != 0.0f) toScreen = glm::rotate(toScreen, glm::radians(item.RotationDegrees), VecForward);
    if (item.Kind == UiDrawKind::Rect) {
        const Vec2 half(r.Width * 0.5f, r.Height * 0.5f);
        SpriteShape shape = SpriteShape::Square;
        if (SpriteShapeFromName(item.Sprite, shape)) {
            // UI rectangles have no radius of their own here, so a quarter of the shorter side is
            // used: 100 by 40 gives 10. Shapes other than the rounded rectangle ignore it.
            AddShape(batch, symbols, toScreen, half, shape, item.Tint, std::min(half.x, half.y) * 0.5f);
        } else {
            // A name that matches no shape still draws, as a plain filled rectangle.
            batch.AddQuad({Apply(toScreen, {-half.x, -half.y}), Apply(toScreen, {half.x, -half.y}), Apply(toScreen, half),
                           Apply(toScreen, {-half.x, half.y})},
                          {0.0f, 0.0f}, {1.0f, 1.0f}, item.Tint, Vec4(BatchModeSolid, 0.0f, 0.0f, 0.0f));
        }
        return;
    }
    if (item.Text.empty() || item.FontSize <= 0.0f) return;
    const float size = item.FontSize;
    const float lineHeight = font.Ascent(size) - font.Descent(size) + font.LineGap(size);
    const auto lines = SplitLines(item.Text);
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) - font.LineGap(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float width = font.LineWidth(lines[i], size);
        // Centred unless one of the two tests below replaces it.
        float x = -width * 0.5f;
        if (item.Alignment == TextAlignment::Left) x = -r.Width * 0.5f;
        if (item.Alignment == TextAlignment::Right) x = r.Width * 0.5f - width;
        // Starts from half the block's height above the centre, then goes down one ascent to the
        // first baseline and one line height for each further line.
        const float baseline = blockHeight * 0.5f - font.Ascent(size) - lineHeight * static_cast<float>(i);
        AddLine(batch, font, toScreen, lines[i], size, {x, baseline}, item.Tint);
    }
}

}  // namespace platform
