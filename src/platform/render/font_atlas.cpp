#include "platform/render/font_atlas.h"

#include <cstring>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/bounded_file.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

// Fonts with every script run to some 20 MB; a file past this is not a font we ship or find.
constexpr size_t cFontFileMaxBytes = 64u << 20;
constexpr float BakePixelHeight = 48.0f;
constexpr int SdfPadding = 6;
constexpr unsigned char SdfEdge = 128;
constexpr float SdfPixelDistanceScale = static_cast<float>(SdfEdge) / SdfPadding;
constexpr int AtlasWidth = 1024;
constexpr uint32_t Replacement = '?';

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

namespace {

uint32_t ReadBig(const std::vector<unsigned char>& b, uint64_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | b[at + static_cast<uint64_t>(i)];
    return value;
}

// stb_truetype trusts a font's offsets, so a cut-short or empty file would make it read past the
// end. This checks what it reads before its glyphs: the table directory, that every table lies
// inside the file, the cmap records, the glyph locations and the horizontal metrics.
bool FontTablesFit(const std::vector<unsigned char>& b) {
    const uint64_t size = b.size();
    if (size < 12) return false;
    const uint64_t tables = ReadBig(b, 4, 2);
    if (12 + 16 * tables > size) return false;
    struct Table {
        uint64_t Offset = 0, Length = 0;
        bool Found = false;
    };
    auto find = [&](const char* tag) {
        Table t;
        for (uint64_t i = 0; i < tables; ++i) {
            uint64_t record = 12 + 16 * i;
            if (std::memcmp(&b[record], tag, 4) != 0) continue;
            t = {ReadBig(b, record + 8, 4), ReadBig(b, record + 12, 4), true};
        }
        return t;
    };
    for (uint64_t i = 0; i < tables; ++i) {
        uint64_t record = 12 + 16 * i;
        if (uint64_t{ReadBig(b, record + 8, 4)} + ReadBig(b, record + 12, 4) > size) return false;
    }
    Table head = find("head"), maxp = find("maxp"), loca = find("loca"), glyf = find("glyf"), cmap = find("cmap"),
          hhea = find("hhea"), hmtx = find("hmtx");
    if (!head.Found || head.Length < 54 || !maxp.Found || maxp.Length < 6 || !cmap.Found || cmap.Length < 4 ||
        !hhea.Found || hhea.Length < 36 || !hmtx.Found)
        return false;
    const uint64_t cmapRecords = ReadBig(b, cmap.Offset + 2, 2);
    if (4 + 8 * cmapRecords > cmap.Length) return false;
    for (uint64_t i = 0; i < cmapRecords; ++i) {
        if (uint64_t{ReadBig(b, cmap.Offset + 4 + 8 * i + 4, 4)} + 4 > cmap.Length) return false;
    }
    if (4 * uint64_t{ReadBig(b, hhea.Offset + 34, 2)} > hmtx.Length) return false;
    if (loca.Found && glyf.Found) {
        const uint64_t glyphs = ReadBig(b, maxp.Offset + 4, 2);
        const bool longOffsets = ReadBig(b, head.Offset + 50, 2) != 0;
        const uint64_t entry = longOffsets ? 4 : 2;
        if ((glyphs + 1) * entry > loca.Length) return false;
        for (uint64_t g = 0; g <= glyphs; ++g) {
            uint64_t at = ReadBig(b, loca.Offset + g * entry, static_cast<int>(entry)) * (longOffsets ? 1 : 2);
            if (at > glyf.Length) return false;
        }
    }
    return true;
}

}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to bake pixels
};

FontAtlas::~FontAtlas() = default;

float FontAtlas::EdgeValue() { return static_cast<float>(SdfEdge) / 255.0f; }

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, std::string* outError) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<FontAtlas> {
        if (outError) *outError = what;
        return nullptr;
    };
    std::string bytes, error;
    if (!ReadBoundedFile(ttfPath, cFontFileMaxBytes, bytes, error)) return fail("font file '" + ttfPath + "' " + error);
    auto font = std::make_unique<Font>();
    font->bytes.assign(bytes.begin(), bytes.end());
    if (!FontTablesFit(font->bytes)) return fail("'" + ttfPath + "' is not a TrueType font (cut short or damaged)");
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
        return fail("'" + ttfPath + "' is not a TrueType font");
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, BakePixelHeight);

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    atlas->ascent = static_cast<float>(ascent) * font->scale / BakePixelHeight;
    atlas->descent = static_cast<float>(descent) * font->scale / BakePixelHeight;
    atlas->lineGap = static_cast<float>(lineGap) * font->scale / BakePixelHeight;

    // Render every glyph, then pack them on shelves.
    struct Bitmap {
        uint32_t Codepoint;
        Glyph Info;
        int W = 0, H = 0, XOff = 0, YOff = 0;
        unsigned char* Data = nullptr;
    };
    std::vector<Bitmap> bitmaps;
    for (uint32_t codepoint : AtlasCodepoints()) {
        int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint));
        if (index == 0 && codepoint != ' ') continue;
        Bitmap bitmap{codepoint, {}, 0, 0, 0, 0, nullptr};
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
        bitmap.Info.Advance = static_cast<float>(advance) * font->scale / BakePixelHeight;
        bitmap.Info.Index = index;
        bitmap.Data = stbtt_GetGlyphSDF(&font->info, font->scale, index, SdfPadding, SdfEdge, SdfPixelDistanceScale, &bitmap.W,
                                        &bitmap.H, &bitmap.XOff, &bitmap.YOff);
        bitmaps.push_back(bitmap);
    }
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> places;
    for (const Bitmap& bitmap : bitmaps) {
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
    atlas->height = 1;
    while (atlas->height < y + shelf + 1) atlas->height *= 2;
    atlas->pixels.assign(static_cast<size_t>(atlas->width) * static_cast<size_t>(atlas->height), 0);
    const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& bitmap = bitmaps[i];
        auto [px, py] = places[i];
        for (int row = 0; row < bitmap.H; ++row) {
            std::copy_n(bitmap.Data + static_cast<size_t>(row) * static_cast<size_t>(bitmap.W), bitmap.W,
                        atlas->pixels.begin() + static_cast<ptrdiff_t>((py + row) * atlas->width + px));
        }
        Glyph& glyph = bitmap.Info;
        glyph.Visible = bitmap.Data != nullptr && bitmap.W > 0 && bitmap.H > 0;
        glyph.X0 = static_cast<float>(bitmap.XOff) / BakePixelHeight;
        glyph.X1 = static_cast<float>(bitmap.XOff + bitmap.W) / BakePixelHeight;
        glyph.Y1 = static_cast<float>(-bitmap.YOff) / BakePixelHeight;
        glyph.Y0 = static_cast<float>(-(bitmap.YOff + bitmap.H)) / BakePixelHeight;
        glyph.U0 = static_cast<float>(px) / w;
        glyph.U1 = static_cast<float>(px + bitmap.W) / w;
        glyph.V0 = static_cast<float>(py + bitmap.H) / h;
        glyph.V1 = static_cast<float>(py) / h;
        atlas->glyphs[bitmap.Codepoint] = glyph;
        if (bitmap.Data) stbtt_FreeSDF(bitmap.Data, nullptr);
    }
    if (!atlas->glyphs.count(Replacement)) return fail("'" + ttfPath + "' has no glyph for '?'");
    atlas->font = std::move(font);
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it == glyphs.end()) it = glyphs.find(Replacement);
    return &it->second;
}

template <class F>
void FontAtlas::Walk(std::string_view utf8, float pixelSize, F&& each) const {
    float pen = 0.0f;
    int previous = -1;
    for (uint32_t codepoint : DecodeUtf8(utf8)) {
        if (codepoint < 32 || codepoint == 127) continue;
        const Glyph* glyph = Find(codepoint);
        if (previous >= 0) {
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font->info, previous, glyph->Index)) * font->scale / BakePixelHeight *
                   pixelSize;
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

float FontAtlas::LineWidth(std::string_view utf8, float pixelSize) const {
    float end = 0.0f;
    Walk(utf8, pixelSize, [&](const Glyph&, float pen) { end = pen; });
    return end;
}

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
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else codepoint = (codepoint << 6) | (next & 0x3F);
        }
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
