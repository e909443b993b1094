// FontAtlas: the glyphs of one TrueType font rendered once (FreeType) as a signed-distance
// atlas, so one texture draws text crisply at any size, and the line layout that places them.
// Pure CPU work; the renderer uploads Pixels() as a one-channel texture. Layout coordinates are
// pixels of the requested size, x right, y up, pen starting at (0, 0) on the baseline.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GlyphQuad {
    float X0 = 0.0f, Y0 = 0.0f, X1 = 0.0f, Y1 = 0.0f;  // bottom-left, top-right
    float U0 = 0.0f, V0 = 0.0f, U1 = 0.0f, V1 = 0.0f;  // texture coordinates of the same corners
};

class FontAtlas {
public:
    // Renders the font file's glyphs; nullptr (and outError) when the file is missing or bad.
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath, std::string* outError = nullptr);
    ~FontAtlas();

    int Width() const { return width; }
    int Height() const { return height; }
    // Width × Height distances, row 0 at texture v = 0; 0.5 and above is inside a glyph.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The distance value that marks a glyph's edge, 0..1 (as sampled from the texture).
    static float EdgeValue();

    // Quads of one line of UTF-8 text at pixelSize (the height from descender to ascender).
    // Characters without a glyph draw as '?'; control characters draw nothing.
    std::vector<GlyphQuad> LayoutLine(std::string_view utf8, float pixelSize) const;
    float LineWidth(std::string_view utf8, float pixelSize) const;
    float Ascent(float pixelSize) const { return ascent * pixelSize; }
    float Descent(float pixelSize) const { return descent * pixelSize; }  // negative: below
    float LineGap(float pixelSize) const { return lineGap * pixelSize; }

private:
    struct Glyph {
        float Advance = 0.0f;  // in units of the pixel size
        float X0 = 0.0f, Y0 = 0.0f, X1 = 0.0f, Y1 = 0.0f;
        float U0 = 0.0f, V0 = 0.0f, U1 = 0.0f, V1 = 0.0f;
        bool Visible = false;
        int Index = 0;  // glyph index in the font, for kerning
    };
    struct Font;

    FontAtlas() = default;
    const Glyph* Find(uint32_t codepoint) const;
    template <class F>
    void Walk(std::string_view utf8, float pixelSize, F&& each) const;

    std::unique_ptr<Font> font;  // kept for kerning
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::map<uint32_t, Glyph> glyphs;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
};

// The font to use: <assets>/fonts/DejaVuSans[-Bold].ttf, else the system's DejaVu Sans; empty
// when neither exists.
std::string FindFontFile(const std::string& assetsFolder, bool bold = false);

// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace platform
