/*
 * Computes signed distances to seven symbols and bakes them as bytes into a row of square cells.
 * Bake lays the cells out in the order of cBaked and CellOf finds a shape by its place in that
 * same list, so no positions are stored. A cell is the symbol's square plus a gutter on all sides,
 * and CellOf returns the square alone. A layer too small for the cells stays blank, and CellOf
 * then returns nothing.
 */
#include "platform/render/symbol_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font_atlas.h"

namespace platform {
namespace {

constexpr SpriteShape cBaked[] = {SpriteShape::Check,   SpriteShape::Cross, SpriteShape::Triangle, SpriteShape::Diamond,
                                  SpriteShape::Star,    SpriteShape::Ring,  SpriteShape::Plus};
constexpr int cMaxCell = 128;
// Texels round each symbol's square that carry on its distances, so a pixel at the square's edge
// (whose neighbours read just outside it) sees the same slope there as inside.
constexpr int cGutter = 8;

// Distance from p to the segment from a to b. Clamping t to the ends gives round caps once the
// callers subtract a half thickness. a and b must differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * t);
}

float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

// Equilateral triangle with half side r, centred on the origin, apex up. Mirroring x and folding
// over a slanted side leaves one edge to measure: the origin becomes (0, r / k), so the result
// there is −0.577 r.
float Triangle(Vec2 p, float r) {
    constexpr float k = 1.7320508f;
    p.x = std::abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0f) p = Vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0f;
    p.x -= std::clamp(p.x, -2.0f * r, 0.0f);
    return -glm::length(p) * Sign(p.y);
}

// Five-pointed star of outer radius r. Mirroring in x and across two slanted axes folds all its
// points onto the top one, which leaves a single edge to measure.
float Star(Vec2 p, float r, float inner) {
    const Vec2 k1(0.809016994f, -0.587785252f);
    const Vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    return glm::length(p - ba * h) * Sign(p.y * ba.x - p.x * ba.y);
}

}  // namespace

std::optional<float> SymbolDistance(SpriteShape shape, Vec2 p) {
    switch (shape) {
    case SpriteShape::Check:
        return std::min(Segment(p, {-0.62f, 0.02f}, {-0.2f, -0.42f}), Segment(p, {-0.2f, -0.42f}, {0.64f, 0.5f})) - 0.16f;
    case SpriteShape::Cross:
        return std::min(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f})) - 0.15f;
    case SpriteShape::Triangle: return Triangle(p + Vec2(0.0f, 0.18f), 0.82f);
    case SpriteShape::Diamond: return (std::abs(p.x) + std::abs(p.y) - 0.92f) * 0.7071f;
    case SpriteShape::Star: return Star(p + Vec2(0.0f, 0.06f), 0.95f, 0.42f);
    case SpriteShape::Ring: return std::abs(glm::length(p) - 0.72f) - 0.14f;
    case SpriteShape::Plus: return std::min(Segment(p, {-0.68f, 0.0f}, {0.68f, 0.0f}), Segment(p, {0.0f, -0.68f}, {0.0f, 0.68f})) - 0.2f;
    default: return std::nullopt;
    }
}

SymbolAtlas SymbolAtlas::Bake(int width, int height) {
    SymbolAtlas atlas;
    atlas.width = std::max(width, 1);
    atlas.height = std::max(height, 1);
    // The height and a seventh of the width both limit the cell: 1024 × 128 gives min(128, 128,
    // 146) = 128, then a gutter of 8 and an inner square of 112.
    atlas.cell = std::min({cMaxCell, atlas.height, atlas.width / static_cast<int>(std::size(cBaked))});
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height), 0);
    atlas.gutter = std::min(cGutter, atlas.cell / 4);
    if (atlas.cell - 2 * atlas.gutter < 1) {
        atlas.cell = 0;
        return atlas;
    }
    // A whole half side of distance each way spans the byte, so every texel of a cell says
    // something and a cell's edge is far outside its symbol.
    const float edge = FontAtlas::EdgeValue() * 255.0f;
    const float scale = std::min(edge, 255.0f - edge);
    for (size_t i = 0; i < std::size(cBaked); ++i) {
        const int x0 = static_cast<int>(i) * atlas.cell;
        const float inner = static_cast<float>(atlas.cell - 2 * atlas.gutter);
        for (int y = 0; y < atlas.cell; ++y) {
            for (int x = 0; x < atlas.cell; ++x) {
                // Samples at texel centres: with a gutter of 8 and an inner square of 112, x = 8
                // gives −0.991 and x = 0 gives −1.134, which lies in the gutter.
                const Vec2 p((static_cast<float>(x - atlas.gutter) + 0.5f) / inner * 2.0f - 1.0f,
                             (static_cast<float>(y - atlas.gutter) + 0.5f) / inner * 2.0f - 1.0f);
                // The dereference relies on SymbolDistance having a case for each entry of cBaked.
                const float d = *SymbolDistance(cBaked[i], p);
                const float value = std::clamp(edge - d * scale, 0.0f, 255.0f);
                atlas.pixels[static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x0 + x)] =
                    static_cast<uint8_t>(std::lround(value));
            }
        }
    }
    return atlas;
}

std::optional<Vec4> SymbolAtlas::CellOf(SpriteShape shape) const {
    if (cell < 1) return std::nullopt;
    const auto found = std::find(std::begin(cBaked), std::end(cBaked), shape);
    if (found == std::end(cBaked)) return std::nullopt;
    const float index = static_cast<float>(found - std::begin(cBaked));
    const float w = static_cast<float>(width), h = static_cast<float>(height), c = static_cast<float>(cell);
    const float g = static_cast<float>(gutter);
    // In a 1024 × 128 layer Ring, at index 5, spans u from 648 / 1024 to 760 / 1024 and v from 8 /
    // 128 to 120 / 128.
    return Vec4((index * c + g) / w, g / h, ((index + 1.0f) * c - g) / w, (c - g) / h);
}

}  // namespace platform
