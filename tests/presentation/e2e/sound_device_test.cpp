// Sound in a real window (under Xvfb), through SDL's own drivers: the "disk" driver writes what
// would be heard to a file, so the game's sounds are seen to play; a driver that does not exist
// stands for a machine with no audio device. Headless runs never open a device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/find_program.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasSound(const std::vector<char>& samples) {
    for (char c : samples)
        if (c != 0) return true;
    return false;
}

class SoundDevice : public ::testing::Test {
protected:
    void SetUp() override {
        xvfbRun = testsupport::FindProgram("xvfb-run");
        if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb)";
        fs::create_directories(data());
    }
    std::string data() const { return (work.Path() / "data").string(); }
    // One level of autoplay in a real window.
    testsupport::ProcessResult PlayOneLevel(const std::vector<std::string>& environment) {
        return testsupport::RunProcess(xvfbRun, {"-a", "-s", "-screen 0 1080x1920x24", BALLORDER_BINARY, "--autoplay", "--levels", "1",
                                                 "--data-dir", data()},
                                       environment, 300);
    }
    std::string xvfbRun;
    testsupport::TempFolder work;
};

TEST_F(SoundDevice, AWindowPlaysTheGamesSoundsThroughTheDevice) {
    const fs::path out = work.Path() / "heard.raw";
    auto result = PlayOneLevel({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out.string(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err.find("no audio device"), std::string::npos) << result.Err;
    ASSERT_TRUE(fs::exists(out)) << "no audio device was opened";
    EXPECT_TRUE(HasSound(ReadAll(out))) << "the device was given only silence";
}

// A driver that does not exist, and this machine's own (which, without a sound card, has ALSA
// try and complain): at most the game's one line, and nothing else about audio.
TEST_F(SoundDevice, WithoutADeviceTheGamePlaysSilentlyAfterOneLine) {
    for (const char* driver : {"SDL_AUDIODRIVER=no-such-driver", "SDL_AUDIODRIVER"}) {
        SCOPED_TRACE(driver);
        auto result = PlayOneLevel({driver, "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY"});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_NE(result.Out.find("autoplay: 1 levels won"), std::string::npos) << result.Out;
        size_t ours = 0, others = 0;
        std::istringstream lines(result.Err);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("ballorder: no audio device (", 0) == 0) ++ours;
            else if (line.rfind("window: ", 0) != 0) ++others;
        }
        if (std::string(driver).find("no-such") != std::string::npos) {
            EXPECT_EQ(ours, 1u) << result.Err;
        }
        EXPECT_LE(ours, 1u) << result.Err;
        EXPECT_EQ(others, 0u) << result.Err;
    }
}

TEST_F(SoundDevice, HeadlessNeverOpensOne) {
    const fs::path out = work.Path() / "heard.raw";
    auto result = testsupport::RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "1", "--data-dir", data()},
                                          {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out.string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(result.Err.find("audio"), std::string::npos) << result.Err;
}

}  // namespace
