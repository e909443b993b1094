// The symbol of each palette colour, drawn on its balls and on the card's sprites for it, so the
// colours can be told apart without telling colours apart. Indices past the table wrap around.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace ballorder {

platform::SpriteShape SymbolFor(int32_t colourIndex);
// Dark ink on light colours, light ink on dark ones.
platform::Color SymbolInk(platform::Color colour);

}  // namespace ballorder
