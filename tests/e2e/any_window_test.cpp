// Any frame shape shows the game's portrait view, with bars where the shape differs, and the game
// plays in it.
#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "support/process.h"
#include "support/temp_assets.h"

namespace {

struct Png {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;
    // Rows from the top, as in the file.
    bool IsBlack(int x, int row) const {
        const unsigned char* p = &Rgba[(static_cast<size_t>(row) * Width + x) * 4];
        return p[0] < 4 && p[1] < 4 && p[2] < 4;
    }
};

Png Load(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.Width, &png.Height, &channels, 4);
    if (!data) return png;
    png.Rgba.assign(data, data + static_cast<size_t>(png.Width) * png.Height * 4);
    stbi_image_free(data);
    return png;
}

TEST(AnyWindow, ALandscapeOrTallFramePlaysTheLevelInTheViewBetweenBars) {
    struct Case {
        int Width, Height;
        bool BarsAtTheSides;  // else above and below
    };
    for (const Case& c : {Case{1280, 720, true}, Case{540, 1300, false}}) {
        testsupport::TempAssets data;
        const std::string shot = data.Path() + "/frame.png";
        auto run = testsupport::RunProcess(BALLORDER_BINARY, {"--offscreen", "--autoplay", "--levels", "1", "--width", std::to_string(c.Width),
                                                              "--height", std::to_string(c.Height), "--data-dir", data.Path(), "--screenshot", shot});
        ASSERT_EQ(run.ExitCode, 0) << c.Width << " x " << c.Height << ": " << run.Err;
        EXPECT_NE(run.Out.find("autoplay: 1 levels won"), std::string::npos) << run.Out;
        Png frame = Load(shot);
        ASSERT_EQ(frame.Width, c.Width) << "the screenshot is the whole frame";
        ASSERT_EQ(frame.Height, c.Height);
        // The view is 9:16: 405 x 720 in the landscape frame, 540 x 960 in the tall one.
        const int viewW = c.BarsAtTheSides ? c.Height * 9 / 16 : c.Width;
        const int viewH = c.BarsAtTheSides ? c.Height : c.Width * 16 / 9;
        const int left = (c.Width - viewW) / 2, top = (c.Height - viewH) / 2;
        for (int row : {2, c.Height / 2, c.Height - 3}) {
            if (c.BarsAtTheSides) {
                EXPECT_TRUE(frame.IsBlack(2, row) && frame.IsBlack(c.Width - 3, row)) << "bars at row " << row;
                EXPECT_TRUE(frame.IsBlack(left - 2, row)) << "the bar reaches the view at row " << row;
                EXPECT_FALSE(frame.IsBlack(left + 2, row) && frame.IsBlack(left + viewW - 3, row)) << "the view's edges at row " << row;
            }
        }
        if (!c.BarsAtTheSides) {
            EXPECT_TRUE(frame.IsBlack(c.Width / 2, 2) && frame.IsBlack(c.Width / 2, c.Height - 3)) << "bars above and below";
            EXPECT_TRUE(frame.IsBlack(c.Width / 2, top - 2));
            EXPECT_FALSE(frame.IsBlack(c.Width / 2, top + 2)) << "the view's top, the background's top colour";
        }
    }
}

}  // namespace
