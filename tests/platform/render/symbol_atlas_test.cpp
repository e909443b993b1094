/*
 * Checks that a symbol's distance function and the atlas baked from it agree: the distance is
 * negative in the ink and positive outside, and the texels there read above and below the font
 * atlas's edge value to match. The first test bakes one atlas and probes each symbol at an ink
 * point and near a corner. It also requires that a shape without a distance function has no cell.
 * The second test bakes a taller atlas and compares the cells with each other.
 */
#include "platform/render/symbol_atlas.h"

#include <gtest/gtest.h>

#include "platform/render/font_atlas.h"

namespace platform {
namespace {

TEST(SymbolAtlas, EachSymbolIsInsideWhereItsInkIsAndOutsideInItsCorners) {
    struct Case {
        SpriteShape Shape;
        Vec2 Ink;  // a point in the symbol's ink, in units of the half side
    };
    const Case cases[] = {{SpriteShape::Check, {-0.2f, -0.42f}}, {SpriteShape::Cross, {0.0f, 0.0f}}, {SpriteShape::Triangle, {0.0f, -0.2f}},
                          {SpriteShape::Diamond, {0.0f, 0.0f}},  {SpriteShape::Star, {0.0f, 0.0f}},  {SpriteShape::Ring, {0.72f, 0.0f}},
                          {SpriteShape::Plus, {0.0f, 0.5f}}};
    const SymbolAtlas atlas = SymbolAtlas::Bake(1024, 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Shape));
        // Stops the test on an empty optional, because the next two lines dereference the result.
        ASSERT_TRUE(SymbolDistance(c.Shape, c.Ink).has_value());
        EXPECT_LT(*SymbolDistance(c.Shape, c.Ink), 0.0f);
        EXPECT_GT(*SymbolDistance(c.Shape, {0.97f, 0.97f}), 0.0f);
        // The baked cell says the same: the texel under the ink point reads above the edge value.
        const std::optional<Vec4> cell = atlas.CellOf(c.Shape);
        ASSERT_TRUE(cell.has_value());
        auto texel = [&](Vec2 p) {
            // Maps -1..1 onto the cell: 0 lands in its middle, and 0.97 at 0.985 of its width,
            // just inside the far edge. Scaling by the atlas size and truncating then picks the
            // texel, and rows are stored one after another.
            const float u = cell->x + (p.x * 0.5f + 0.5f) * (cell->z - cell->x), v = cell->y + (p.y * 0.5f + 0.5f) * (cell->w - cell->y);
            const int x = static_cast<int>(u * atlas.Width()), y = static_cast<int>(v * atlas.Height());
            return atlas.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(x)] / 255.0f;
        };
        EXPECT_GT(texel(c.Ink), FontAtlas::EdgeValue());
        EXPECT_LT(texel({0.97f, 0.97f}), FontAtlas::EdgeValue());
    }
    // Squares, circles and rounded rectangles are exact in the program, not baked.
    for (SpriteShape shape : {SpriteShape::Square, SpriteShape::Circle, SpriteShape::RoundedRect}) {
        EXPECT_FALSE(SymbolDistance(shape, {0.0f, 0.0f}).has_value());
        EXPECT_FALSE(atlas.CellOf(shape).has_value());
    }
}

TEST(SymbolAtlas, CellsDoNotOverlapAndFitTheLayer) {
    const SymbolAtlas atlas = SymbolAtlas::Bake(1024, 1024);
    std::vector<Vec4> cells;
    for (SpriteShape shape : {SpriteShape::Check, SpriteShape::Cross, SpriteShape::Triangle, SpriteShape::Diamond, SpriteShape::Star,
                              SpriteShape::Ring, SpriteShape::Plus}) {
        const Vec4 cell = *atlas.CellOf(shape);
        EXPECT_GE(cell.x, 0.0f);
        EXPECT_LE(cell.z, 1.0f);
        EXPECT_LE(cell.w, 1.0f);
        EXPECT_NEAR((cell.z - cell.x) * atlas.Width(), (cell.w - cell.y) * atlas.Height(), 0.01f) << "square texels";
        // Compares x ranges only, so the cells have to stand side by side: two cells stacked in
        // rows would fail here even without overlapping. Shared edges pass.
        for (const Vec4& other : cells) EXPECT_TRUE(cell.x >= other.z || cell.z <= other.x);
        cells.push_back(cell);
    }
}

}  // namespace
}  // namespace platform
