#include "platform/render/pixel_image.h"


#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

Rgba8 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    const size_t row = static_cast<size_t>(Height - 1 - y);
    const size_t offset = (row * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    return {Rgba[offset], Rgba[offset + 1], Rgba[offset + 2], Rgba[offset + 3]};
}

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.IsEmpty() || image.Rgba.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4) != 0;
}

}  // namespace platform
