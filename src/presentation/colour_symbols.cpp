/*
 * Maps a colour index to a symbol shape by table lookup, and a colour to a contrasting ink by its
 * brightness.
 */
#include "presentation/colour_symbols.h"

#include <iterator>

namespace ballorder {
namespace {

using platform::SpriteShape;

constexpr SpriteShape Symbols[] = {SpriteShape::Triangle, SpriteShape::Star, SpriteShape::Square,
                                   SpriteShape::Diamond,  SpriteShape::Plus, SpriteShape::Ring};

}  // namespace

SpriteShape SymbolFor(int32_t colourIndex) {
    const auto count = static_cast<int32_t>(std::size(Symbols));
    // The second modulo handles negatives, whose remainder keeps its sign in C++: -1 gives -1,
    // then 5, the Ring; 7 gives 1, the Star.
    const int32_t wrapped = ((colourIndex % count) + count) % count;
    return Symbols[wrapped];
}

platform::Color SymbolInk(platform::Color c) {
    // Relative luminance of the (gamma-encoded) colour, roughly: enough to pick an ink.
    const float luma = 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B;
    // Yellow (1, 1, 0) scores about 0.93 and gets dark ink; pure blue scores 0.07 and gets light.
    return luma > 0.5f ? platform::Color{0.08f, 0.08f, 0.1f, 0.85f} : platform::Color{1.0f, 1.0f, 1.0f, 0.9f};
}

}  // namespace ballorder
