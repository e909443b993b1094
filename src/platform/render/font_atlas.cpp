/*
 * Bakes a font into a distance-field texture and lays out lines of text with it. Load reads the
 * file, has FreeType render a fixed set of characters, packs the bitmaps on shelves and stores
 * their metrics as fractions of the line height. LayoutLine and LineWidth share one pass over the
 * text, Walk, which decodes it, looks up glyphs and applies kerning. The FreeType face therefore
 * stays alive with the atlas after baking.
 */
#include "platform/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/bounded_file.h"

namespace platform {
namespace {

// Fonts with every script run to some 20 MB; a file past this is not a font we ship or find.
constexpr size_t cFontFileMaxBytes = 64u << 20;
// Glyph metrics are divided by this height when stored and multiplied by the requested size at
// layout, so the baked resolution cancels out.
constexpr float BakePixelHeight = 48.0f;
constexpr int SdfPadding = 6;
constexpr unsigned char SdfEdge = 128;
constexpr float SdfPixelDistanceScale = static_cast<float>(SdfEdge) / SdfPadding;
constexpr int AtlasWidth = 1024;
constexpr uint32_t Replacement = '?';

// The two ranges leave out the control characters 0 to 31 and 127 to 159. A character missing from
// this list draws as the replacement even if the font has it.
std::vector<uint32_t> AtlasCodepoints() {
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    // Punctuation and symbols a casual game's texts use.
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u, 0x2192u,
                       0x2605u, 0x2606u, 0x2665u, 0x2713u, 0x2717u}) {
        codepoints.push_back(c);
    }
    return codepoints;
}

}  // namespace

// FreeType reads the file: it is built to take untrusted fonts and refuses what does not add up.
struct FontAtlas::Font {
    std::string bytes;  // the face reads from these for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float scale = 1.0f;  // font units to bake pixels

    // The face belongs to the library, so it goes first. The bytes outlive both, since members are
    // destroyed after this body runs. Either handle may still be null when Load gave up early.
    ~Font() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here because the unique_ptr needs the complete Font type to delete it, and the header
// only declares that type.
FontAtlas::~FontAtlas() = default;

// A texture sample maps 0..255 to 0..1, so the edge is 128 / 255, about 0.502.
float FontAtlas::EdgeValue() { return static_cast<float>(SdfEdge) / 255.0f; }

// Works in three passes: render each glyph into its own bitmap, choose places, then copy into a
// texture whose height is known only once the places are. Each failure returns through fail, and
// the local unique_ptr then releases the FreeType objects.
std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, std::string* outError) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<FontAtlas> {
        if (outError) *outError = what;
        return nullptr;
    };
    auto font = std::make_unique<Font>();
    std::string error;
    if (!ReadBoundedFile(ttfPath, cFontFileMaxBytes, font->bytes, error)) return fail("font file '" + ttfPath + "' " + error);
    const std::string bad = "'" + ttfPath + "' is not a usable TrueType font";
    if (FT_Init_FreeType(&font->library) != 0) return fail("cannot start FreeType for '" + ttfPath + "'");
    FT_Int spread = SdfPadding;
    // The "bsdf" module turns rendered coverage into a distance field, which is the route taken
    // below. The spread is how many pixels the field reaches from the outline, and it has to be
    // set before glyphs are rendered.
    FT_Property_Set(font->library, "bsdf", "spread", &spread);
    if (FT_New_Memory_Face(font->library, reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                           static_cast<FT_Long>(font->bytes.size()), 0, &font->face) != 0)
        return fail(bad + " (FreeType cannot read it)");
    FT_Face face = font->face;
    // The descender is normally negative, so subtracting it adds the part below the baseline: 1900
    // and -500 give 2400.
    const long height = long{face->ascender} - long{face->descender};
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || height <= 0 || height > 16 * long{face->units_per_EM})
        return fail(bad + " (its metrics are out of proportion)");
    // Ascender to descender spans the bake height, as text layout expects.
    font->scale = BakePixelHeight / static_cast<float>(height);
    // FreeType is given the em size, not the line height, so it is derived. With 2048 units per em
    // and a height of 2400, scale is 0.02 and the em 40.96 pixels, passed as 2621 in 1/64 units.
    // At 72 dpi one point is one pixel.
    const float emPixels = static_cast<float>(face->units_per_EM) * font->scale;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64.0f)), 72, 72) != 0)
        return fail(bad + " (it cannot be scaled)");

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->ascent = static_cast<float>(face->ascender) * font->scale / BakePixelHeight;
    atlas->descent = static_cast<float>(face->descender) * font->scale / BakePixelHeight;
    // The face's height is the distance between baselines; what exceeds ascender to descender is
    // the gap, held at zero when the font gives less.
    atlas->lineGap = static_cast<float>(std::max<long>(0, long{face->height} - height)) * font->scale / BakePixelHeight;

    // Render every glyph, then pack them on shelves.
    struct Bitmap {
        uint32_t Codepoint;
        Glyph Info;
        int W = 0, H = 0, XOff = 0, YOff = 0;
        std::vector<unsigned char> Data;
    };
    std::vector<Bitmap> bitmaps;
    for (uint32_t codepoint : AtlasCodepoints()) {
        const FT_UInt index = FT_Get_Char_Index(face, codepoint);
        // Index 0 means the font lacks the character. Leaving it out of the map is what makes Find
        // fall back to the replacement.
        if (index == 0 && codepoint != ' ') continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        Bitmap bitmap{codepoint, {}, 0, 0, 0, 0, {}};
        // Advances come in 1/64 pixels: 1536 is 24 pixels, stored as 0.5 of the line height.
        bitmap.Info.Advance = static_cast<float>(slot->advance.x) / 64.0f / BakePixelHeight;
        bitmap.Info.Index = static_cast<int>(index);
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        // A glyph many times the line's height is a damaged one; its SDF would take minutes.
        const long most = static_cast<long>(BakePixelHeight) * 4 * 64;
        // The box is in 1/64 pixels too, so the limit of 48 * 4 * 64 = 12288 stands for 192
        // pixels.
        if (box.xMax - box.xMin > most || box.yMax - box.yMin > most || std::abs(bitmap.Info.Advance) > 4.0f) continue;
        // Coverage first, then its distance field: several times faster than the field from the
        // outline, and as sharp at the sizes the game draws.
        if (slot->outline.n_points > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0 && slot->bitmap.buffer) {
            const FT_Bitmap& rendered = slot->bitmap;
            bitmap.W = static_cast<int>(rendered.width);
            bitmap.H = static_cast<int>(rendered.rows);
            bitmap.XOff = slot->bitmap_left;
            // FreeType measures the top upwards from the baseline; negated, the offset grows
            // downwards like the bitmap's rows.
            bitmap.YOff = -slot->bitmap_top;
            bitmap.Data.resize(static_cast<size_t>(bitmap.W) * static_cast<size_t>(bitmap.H));
            for (int row = 0; row < bitmap.H; ++row) {
                // The pitch may be larger than the width, so rows are copied one at a time into a
                // tightly packed buffer.
                const unsigned char* from = rendered.buffer + static_cast<ptrdiff_t>(row) * rendered.pitch;
                std::copy_n(from, bitmap.W, bitmap.Data.begin() + static_cast<ptrdiff_t>(row) * bitmap.W);
            }
        }
        // Glyphs without an image, such as the space, are kept with zero size because layout still
        // needs their advance.
        bitmaps.push_back(std::move(bitmap));
    }
    // One empty pixel is left around each bitmap so that filtered sampling does not pick up a
    // neighbour.
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> places;
    for (const Bitmap& bitmap : bitmaps) {
        // At x = 1000 a bitmap 30 wide would need 1031 columns, so a new shelf starts below the
        // tallest bitmap of the current one. The size limit above keeps each bitmap far narrower
        // than an empty shelf.
        if (x + bitmap.W + 1 > AtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += bitmap.W + 1;
        shelf = std::max(shelf, bitmap.H);
    }
    atlas->width = AtlasWidth;
    // The height doubles until the last shelf fits: y = 301 and shelf = 50 need 352 rows, giving
    // 512.
    atlas->height = 1;
    while (atlas->height < y + shelf + 1) atlas->height *= 2;
    atlas->pixels.assign(static_cast<size_t>(atlas->width) * static_cast<size_t>(atlas->height), 0);
    const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& bitmap = bitmaps[i];
        auto [px, py] = places[i];
        for (int row = 0; row < bitmap.H; ++row) {
            std::copy_n(bitmap.Data.begin() + static_cast<ptrdiff_t>(row) * bitmap.W, bitmap.W,
                        atlas->pixels.begin() + static_cast<ptrdiff_t>((py + row) * atlas->width + px));
        }
        Glyph& glyph = bitmap.Info;
        glyph.Visible = bitmap.W > 0 && bitmap.H > 0;
        // Offsets become y-up fractions: a YOff of -36 and H of 42 put the top at 0.75 and the
        // bottom at -0.125.
        glyph.X0 = static_cast<float>(bitmap.XOff) / BakePixelHeight;
        glyph.X1 = static_cast<float>(bitmap.XOff + bitmap.W) / BakePixelHeight;
        glyph.Y1 = static_cast<float>(-bitmap.YOff) / BakePixelHeight;
        glyph.Y0 = static_cast<float>(-(bitmap.YOff + bitmap.H)) / BakePixelHeight;
        glyph.U0 = static_cast<float>(px) / w;
        glyph.U1 = static_cast<float>(px + bitmap.W) / w;
        // Row 0 is the top of a glyph, so its bottom edge has the larger v.
        glyph.V0 = static_cast<float>(py + bitmap.H) / h;
        glyph.V1 = static_cast<float>(py) / h;
        atlas->glyphs[bitmap.Codepoint] = glyph;
    }
    // Find dereferences the replacement without checking, so an atlas lacking it must not be
    // returned.
    if (!atlas->glyphs.count(Replacement) || !atlas->glyphs[Replacement].Visible) return fail("'" + ttfPath + "' has no glyph for '?'");
    // Only the pointer moves; the Font stays where it is, so the face's view of the bytes remains
    // valid.
    atlas->font = std::move(font);
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it == glyphs.end()) it = glyphs.find(Replacement);
    return &it->second;
}

// Calls each with a glyph and its pen position, after kerning and before the advance. Skipped
// control characters leave previous alone, so the characters on either side still kern as a pair.
template <class F>
void FontAtlas::Walk(std::string_view utf8, float pixelSize, F&& each) const {
    float pen = 0.0f;
    int previous = -1;
    for (uint32_t codepoint : DecodeUtf8(utf8)) {
        if (codepoint < 32 || codepoint == 127) continue;
        const Glyph* glyph = Find(codepoint);
        FT_Vector kerning{};
        if (previous >= 0 && FT_HAS_KERNING(font->face) &&
            FT_Get_Kerning(font->face, static_cast<FT_UInt>(previous), static_cast<FT_UInt>(glyph->Index), FT_KERNING_UNSCALED,
                           &kerning) == 0) {
            // Unscaled kerning is in font units: -100 at scale 0.02 is -2 bake pixels, or -1 pixel
            // at size 24.
            pen += static_cast<float>(kerning.x) * font->scale / BakePixelHeight * pixelSize;
        }
        each(*glyph, pen);
        pen += glyph->Advance * pixelSize;
        previous = glyph->Index;
    }
    each(Glyph{}, pen);  // the end of the line, invisible
}

std::vector<GlyphQuad> FontAtlas::LayoutLine(std::string_view utf8, float pixelSize) const {
    std::vector<GlyphQuad> quads;
    Walk(utf8, pixelSize, [&](const Glyph& g, float pen) {
        if (!g.Visible) return;
        quads.push_back({pen + g.X0 * pixelSize, g.Y0 * pixelSize, pen + g.X1 * pixelSize, g.Y1 * pixelSize, g.U0, g.V0, g.U1, g.V1});
    });
    return quads;
}

// Keeps the pen of Walk's closing call, so the last advance counts and empty text measures 0.
float FontAtlas::LineWidth(std::string_view utf8, float pixelSize) const {
    float end = 0.0f;
    Walk(utf8, pixelSize, [&](const Glyph&, float pen) { end = pen; });
    return end;
}

// The assets folder wins over the system font. Passing an error code makes a failed lookup count
// as absent instead of throwing.
std::string FindFontFile(const std::string& assetsFolder, bool bold) {
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> candidates;
    if (!assetsFolder.empty()) candidates.push_back(assetsFolder + "/fonts/" + file);
    candidates.push_back("/usr/share/fonts/truetype/dejavu/" + file);
    std::error_code error;
    for (const std::string& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

// The lead byte gives the number of continuation bytes, each adding six bits: E2 82 AC builds 0x2,
// 0x82, then 0x20AC.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t codepoint = 0;
        if (byte < 0x80) {
            codepoint = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            codepoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            codepoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            codepoint = byte & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped, so what follows is decoded afresh: E2 41 gives U+FFFD and
        // then 'A'.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
