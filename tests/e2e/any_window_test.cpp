// Any frame shape shows the game's portrait view, with bars where the shape differs, and the game
// plays in it; a real window keeps it so through F11, with or without a window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "support/child_process.h"
#include "support/find_program.h"
#include "support/process.h"
#include "support/temp_assets.h"
#include "live_trace.h"
#include "virtual_display.h"

namespace {

struct Png {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;
    // Rows from the top, as in the file.
    const unsigned char* At(int x, int row) const { return &Rgba[(static_cast<size_t>(row) * Width + x) * 4]; }
    bool IsBlack(int x, int row) const {
        const unsigned char* p = At(x, row);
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An X window dump as xwd writes it: big-endian 32-bit header fields, the colour map, then the rows.
// Only the true-colour, 32 bits a pixel kind Xvfb's 24-bit screens give; Width 0 for anything else.
Png ReadXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at, bool bigEndian) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (bigEndian ? 24 - 8 * i : 8 * i);
        return value;
    };
    Png picture;
    if (bytes.size() < 100) return picture;
    auto field = [&](int index) { return word(static_cast<size_t>(index) * 4, true); };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5), lsbFirst = field(7) == 0;
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const uint32_t masks[3] = {field(14), field(15), field(16)};
    const size_t start = headerSize + static_cast<size_t>(colours) * 12;  // an XWDColor is 12 bytes
    if (format != 2 || bitsPerPixel != 32 || bytes.size() < start + static_cast<size_t>(bytesPerLine) * height) return picture;
    picture.Width = static_cast<int>(width);
    picture.Height = static_cast<int>(height);
    picture.Rgba.resize(static_cast<size_t>(width) * height * 4);
    for (uint32_t row = 0; row < height; ++row) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = word(start + static_cast<size_t>(row) * bytesPerLine + x * 4, !lsbFirst);
            unsigned char* out = &picture.Rgba[(static_cast<size_t>(row) * width + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>((pixel & masks[c]) >> std::countr_zero(masks[c]));
            out[3] = 255;
        }
    }
    return picture;
}

// The mean colour of each cell of a 9 x 16 grid laid over a rectangle of the picture: the same
// view drawn at another size gives nearly the same means.
std::vector<double> CellMeans(const Png& picture, int left, int top, int width, int height) {
    constexpr int cColumns = 9, cRows = 16;
    std::vector<double> means;
    for (int cy = 0; cy < cRows; ++cy) {
        for (int cx = 0; cx < cColumns; ++cx) {
            const int x0 = left + cx * width / cColumns, x1 = left + (cx + 1) * width / cColumns;
            const int y0 = top + cy * height / cRows, y1 = top + (cy + 1) * height / cRows;
            double sum[3] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += picture.At(x, y)[c];
            for (double s : sum) means.push_back(s / ((x1 - x0) * (y1 - y0)));
        }
    }
    return means;
}

// 0 for the same picture, up to 255.
double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return a.empty() ? 255.0 : sum / static_cast<double>(a.size());
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int cScreenWidth = 1280, cScreenHeight = 1024;  // a landscape screen: full screen has bars at the sides
constexpr int cWindowWidth = 540, cWindowHeight = 960;     // the game's window, as it opens

class FullScreen : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = testsupport::FindProgram("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); no real window to test";
        xdotool = testsupport::FindProgram("xdotool");
        xwd = testsupport::FindProgram("xwd");
        ASSERT_FALSE(xdotool.empty()) << "xdotool is not installed (apt-get install xdotool)";
        ASSERT_FALSE(xwd.empty()) << "xwd is not installed (apt-get install x11-apps)";
    }

    std::string Run(const std::string& program, const std::vector<std::string>& arguments) {
        auto result = testsupport::RunProcess(program, arguments, environment, 20);
        EXPECT_EQ(result.ExitCode, 0) << program << " failed: " << result.Err;
        return result.Out;
    }

    // What the X server shows in the window, at the size the window has; kept beside the test's
    // other output as name.png.
    Png Capture(const std::string& window, const std::string& name) {
        const std::string dump = work.Path() + "/window.xwd";
        Run(xwd, {"-silent", "-id", window, "-out", dump});
        Png picture = ReadXwd(dump);
        if (picture.Width > 0) stbi_write_png((name + ".png").c_str(), picture.Width, picture.Height, 4, picture.Rgba.data(), picture.Width * 4);
        return picture;
    }

    // The window once it has the size asked for and shows the same picture twice in a row (the
    // game has drawn for that size); the last capture when the time runs out.
    Png SettledCapture(const std::string& window, const std::string& name, int width, int height) {
        Png last;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            Png now = Capture(window, name);
            const bool sized = now.Width == width && now.Height == height;
            if (sized && last.Width == width && last.Height == height &&
                MeanDifference(CellMeans(now, 0, 0, width, height), CellMeans(last, 0, 0, width, height)) < 0.5)
                return now;
            last = std::move(now);
        }
        return last;
    }

    std::string Geometry(const std::string& window) { return Run(xdotool, {"getwindowgeometry", window}); }

    std::string xvfb, xdotool, xwd;
    std::vector<std::string> environment;
    testsupport::TempAssets work;
};

// On a landscape screen F11 lays the window over all of it and the game draws its portrait view
// in the middle, black bars at the sides, and plays there; F11 again gives back the window as it
// was, the view filling it. Without a window manager the game does it itself; openbox does it when asked.
TEST_F(FullScreen, F11FillsTheScreenWithTheViewBetweenBarsAndF11AgainGivesTheWindowBack) {
    struct Case {
        const char* Name;
        const char* Manager;  // a window manager to run first, or none
    };
    for (const Case& c : {Case{"no-window-manager", ""}, Case{"openbox", "openbox"}}) {
        SCOPED_TRACE(c.Name);
        testsupport::VirtualDisplay display(xvfb, std::to_string(cScreenWidth) + "x" + std::to_string(cScreenHeight) + "x24");
        if (display.Name().empty()) GTEST_SKIP() << "Xvfb cannot start here: " << display.Problem();
        environment = {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY"};
        testsupport::ChildOptions options;
        options.ExtraEnvironment = environment;
        std::unique_ptr<testsupport::ChildProcess> manager;
        if (*c.Manager) {
            const std::string program = testsupport::FindProgram(c.Manager);
            ASSERT_FALSE(program.empty()) << c.Manager << " is not installed (apt-get install " << c.Manager << ")";
            manager = std::make_unique<testsupport::ChildProcess>(program, std::vector<std::string>{}, options);
            std::this_thread::sleep_for(std::chrono::seconds(1));  // it takes the screen
        }
        const std::string log = work.Path() + "/" + c.Name + ".stderr";
        options.StderrPath = log;
        const fs::path trace = work.Path() + "/" + c.Name + ".jsonl";
        testsupport::ChildProcess game(BALLORDER_BINARY, {"--data-dir", work.Path() + "/" + c.Name, "--trace", trace.string()}, options);
        std::string window = Run(xdotool, {"search", "--sync", "--name", "^Ball Order$"});
        window = window.substr(0, window.find('\n'));
        ASSERT_FALSE(window.empty()) << "no window; the game's stderr:\n" << Slurp(log);
        // The balls dropped at the start have come to rest.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const std::string prefix = std::string("any-window-f11-") + c.Name;
        const Png windowed = SettledCapture(window, prefix + "-1-windowed", cWindowWidth, cWindowHeight);
        ASSERT_EQ(windowed.Width, cWindowWidth);
        ASSERT_EQ(windowed.Height, cWindowHeight);
        const std::string place = Geometry(window);
        const std::vector<double> view = CellMeans(windowed, 0, 0, cWindowWidth, cWindowHeight);

        Run(xdotool, {"windowfocus", "--sync", window, "key", "F11"});
        const Png full = SettledCapture(window, prefix + "-2-full-screen", cScreenWidth, cScreenHeight);
        ASSERT_EQ(full.Width, cScreenWidth) << "the window did not take the screen: " << Geometry(window) << Slurp(log);
        ASSERT_EQ(full.Height, cScreenHeight) << Geometry(window);
        const int viewWidth = cScreenHeight * 9 / 16, left = (cScreenWidth - viewWidth) / 2;
        for (int row : {2, cScreenHeight / 2, cScreenHeight - 3}) {
            for (int x : {2, left - 3, left + viewWidth + 2, cScreenWidth - 3})
                EXPECT_TRUE(full.IsBlack(x, row)) << "no bar at (" << x << ", " << row << ")";
        }
        EXPECT_LT(MeanDifference(CellMeans(full, left, 0, viewWidth, cScreenHeight), view), 3.0)
            << "the bars hold another picture than the window's view";

        // It plays there: a click on a ball, where the view between the bars shows it, lifts it.
        const double fullAt = testsupport::ReadLiveTrace(trace).back()["t"].get<double>();
        auto snapshot = testsupport::WaitForEvent(trace, game, 10, [&](const nlohmann::json& e) {
            return e["event"] == "snapshot" && e["t"].get<double>() > fullAt + 0.5;
        });
        ASSERT_TRUE(snapshot) << Slurp(log);
        const auto ball = testsupport::LoneFreeBall(*snapshot, {left, 0, cScreenHeight});
        ASSERT_TRUE(ball) << snapshot->dump();
        std::optional<nlohmann::json> pushed;
        for (int attempt = 0; attempt < 2 && !pushed; ++attempt) {
            Run(xdotool, {"mousemove", "--window", window, std::to_string(ball->X), std::to_string(ball->Y), "click", "1"});
            pushed = testsupport::WaitForEvent(trace, game, 4, [](const nlohmann::json& e) { return e["event"] == "push"; });
        }
        ASSERT_TRUE(pushed) << "no push after a click at (" << ball->X << ", " << ball->Y << ") on ball " << ball->Ball << Slurp(log);
        EXPECT_EQ((*pushed)["ball"], ball->Ball) << "the click met another ball than the one shown under it";
        const Png played = SettledCapture(window, prefix + "-3-full-screen-pushed", cScreenWidth, cScreenHeight);
        const std::vector<double> playedView = CellMeans(played, left, 0, viewWidth, cScreenHeight);

        Run(xdotool, {"windowfocus", "--sync", window, "key", "F11"});
        const Png back = SettledCapture(window, prefix + "-4-windowed-again", cWindowWidth, cWindowHeight);
        ASSERT_EQ(back.Width, cWindowWidth) << Geometry(window);
        ASSERT_EQ(back.Height, cWindowHeight);
        EXPECT_EQ(Geometry(window), place) << "the window is not back where it was";
        EXPECT_LT(MeanDifference(CellMeans(back, 0, 0, cWindowWidth, cWindowHeight), playedView), 3.0);
        EXPECT_TRUE(game.Running()) << Slurp(log);
    }
}

}  // namespace
