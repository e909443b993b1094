/*
 * Checks text from bytes to quads: decoding UTF-8, loading a font, laying out a line of glyphs and
 * placing text or a plain rectangle on the canvas. A decoded code point becomes at most one glyph
 * quad, and AddCanvasItem moves the quads into the item's rectangle. The expected positions are
 * computed from the measured line width, so they hold for whichever font is found.
 */
#include <gtest/gtest.h>

#include "platform/render/font_atlas.h"
#include "platform/render/quad_batch.h"

namespace platform {
namespace {

// Returns null after recording a failure when no font loads. A fatal gtest assertion cannot be
// used in a function that returns a value, so each caller asserts the pointer before using it.
std::unique_ptr<FontAtlas> LoadFont() {
    std::string error;
    auto font = FontAtlas::Load(FindFontFile("", true), &error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string Text;
        std::vector<uint32_t> Expected;
    };
    // Each byte that cannot be decoded gives one replacement character, so a three-byte sequence
    // cut to two gives two. A bad lead byte does not swallow what follows: in the last case the z
    // survives. A good sequence joins its payload bits: C3 A9 is 3 × 64 + 41 = 0xE9.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x9C\x93!", {0x2713, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},
        {"\xE2\x9C", {0xFFFD, 0xFFFD}},
        {"\xFFz", {0xFFFD, 'z'}},
        {"\xC3z", {0xFFFD, 'z'}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.Text), c.Expected) << c.Text;
}

TEST(FontAtlas, MissingOrBadFontFileIsAnError) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Load("/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // On a typical Linux system this is a short text file, so it can be opened but holds no font.
    // Where it does not exist, the load fails as well.
    EXPECT_FALSE(FontAtlas::Load("/etc/hostname", &error));
}

TEST(FontAtlas, LinesScaleWithSizeAndUnknownCharactersDrawAsQuestionMarks) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    float small = font->LineWidth("LEVEL 12", 20.0f);
    float big = font->LineWidth("LEVEL 12", 40.0f);
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(big, small * 2.0f, 0.01f * big);
    EXPECT_EQ(font->LayoutLine("LEVEL 12", 20.0f).size(), 7u) << "the space draws nothing";
    // These four bytes are one code point, so the width is that of one question mark, not four.
    EXPECT_FLOAT_EQ(font->LineWidth("\xF0\x9F\x98\x80", 30.0f), font->LineWidth("?", 30.0f));
    // Glyphs sit on the baseline: capitals rise above it, descenders go below.
    auto quads = font->LayoutLine("Hg", 50.0f);
    // Y grows upwards from the baseline at 0. The sizes are checked before the quads are indexed.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(quads[0].Y1, 30.0f);
    EXPECT_LT(quads[1].Y0, -5.0f);
    EXPECT_GT(quads[1].X0, quads[0].X0);
}

// The x extent of a batch's quads.
std::pair<float, float> Extent(const QuadBatch& batch) {
    // The limits start reversed so that the first vertex replaces both. An empty batch would
    // return them as they are, low above high.
    float low = 1e9f, high = -1e9f;
    for (const BatchVertex& v : batch.Vertices()) {
        low = std::min(low, v.Position.x);
        high = std::max(high, v.Position.x);
    }
    return {low, high};
}

TEST(CanvasText, AlignsInsideItsRectangleAndCentresVertically) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    const UiRect rect{100, 200, 300, 80};
    struct Case {
        TextAlignment Alignment;
        float ExpectedLeft;  // of the text's advance box
    };
    const float width = font->LineWidth("Next", 40.0f);
    // The rectangle spans x from 100 to 400. Centred text starts half its width left of 250, and
    // right-aligned text starts its full width left of 400.
    const Case cases[] = {{TextAlignment::Left, 100.0f}, {TextAlignment::Center, 250.0f - width / 2}, {TextAlignment::Right, 400.0f - width}};
    for (const Case& c : cases) {
        QuadBatch batch;
        UiDrawItem item;
        item.Kind = UiDrawKind::Text;
        item.Rect = rect;
        item.Text = "Next";
        item.FontSize = 40.0f;
        item.Alignment = c.Alignment;
        AddCanvasItem(batch, *font, SymbolAtlas{}, item);
        ASSERT_EQ(batch.QuadCount(), 4u);
        auto [left, right] = Extent(batch);
        // Signed-distance padding widens each glyph quad by a few pixels beyond the ink.
        EXPECT_NEAR(left, c.ExpectedLeft, 8.0f);
        EXPECT_NEAR(right, c.ExpectedLeft + width, 8.0f);
        float low = 1e9f, high = -1e9f;
        for (const BatchVertex& v : batch.Vertices()) {
            low = std::min(low, v.Position.y);
            high = std::max(high, v.Position.y);
        }
        // The middle of the rectangle is 200 + 80 / 2 = 240. The tolerance is there because the
        // ink of the letters is not exactly centred in the line.
        EXPECT_NEAR((low + high) / 2, 240.0f, 6.0f);
    }
}

TEST(CanvasRect, RotatesAboutItsCentre) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    QuadBatch batch;
    UiDrawItem item;
    item.Rect = {0, 0, 100, 20};
    item.RotationDegrees = 90.0f;
    AddCanvasItem(batch, *font, SymbolAtlas{}, item);
    ASSERT_EQ(batch.QuadCount(), 1u);
    auto [left, right] = Extent(batch);
    // The centre of a 100 by 20 rectangle at the origin is x = 50. After a quarter turn it is 20
    // wide, so it spans 40 to 60. Turning about a corner would move it away from there.
    EXPECT_NEAR(left, 40.0f, 1e-3f);
    EXPECT_NEAR(right, 60.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
