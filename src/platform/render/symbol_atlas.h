// SymbolAtlas: the signed distances of the sprite symbols (check to plus) baked once into one
// layer of cells, encoded as the font atlas encodes its glyphs, so the batch program draws a symbol
// and a glyph with the same single texture read instead of evaluating every shape for every pixel.
// The squares, circles and rounded rectangles stay exact in the program. Pure CPU.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

// The signed distance of a baked symbol at p, in units of the half side of the square it fills
// (p in −1..1 spans the square; negative inside); nothing for the shapes that are not baked.
std::optional<float> SymbolDistance(SpriteShape shape, Vec2 p);

class SymbolAtlas {
public:
    // A layer of width × height texels, one square cell for each baked symbol.
    static SymbolAtlas Bake(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    // Width × Height values, row 0 at texture v = 0; FontAtlas::EdgeValue() marks the edge.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The texture coordinates of the square the symbol fills (bottom-left u, v, top-right u, v),
    // inside its cell; nothing when the shape is not baked.
    std::optional<Vec4> CellOf(SpriteShape shape) const;

private:
    int width = 0, height = 0, cell = 0, gutter = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace platform
