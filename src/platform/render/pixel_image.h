// PixelImage: an RGBA8 picture read back from a rendered frame, top row first (as image files
// store it). At() addresses pixels the way the rest of the engine does: origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Rgba8 {
    uint8_t R = 0, G = 0, B = 0, A = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;  // Width × Height × 4, top row first

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    // x, y from the bottom-left corner; transparent black outside the picture.
    Rgba8 At(int x, int y) const;
};

// Writes a PNG (top row first) and syncs it; false, with the reason in error, when the image is
// empty or any of its bytes did not reach the file.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);

}  // namespace platform
