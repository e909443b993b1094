// The game with its presentation plays exactly as without it: the same seed gives the same trace,
// line for line (every game event, and every ball's position and pixel in the snapshots).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "presentation/plain_scene.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PresentationTrace, TwelveLevelsOfAutoplayGiveTheSameTraceWithAndWithoutThePresentation) {
    testsupport::TempAssets plain;
    ASSERT_GT(presentationtest::WritePlainGameScene(BALLORDER_ASSETS_DIR, plain), 5) << "the scene has no presentation to take out";
    testsupport::TempFolder work;
    auto run = [&](const std::string& assets, const std::string& name) {
        const std::string data = (work.Path() / (name + "-data")).string();
        fs::create_directories(data);
        const std::string trace = (work.Path() / (name + ".jsonl")).string();
        auto result = testsupport::RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "12", "--seed", "11",
                                                                 "--assets", assets, "--data-dir", data, "--trace", trace});
        EXPECT_EQ(result.ExitCode, 0) << name << ": " << result.Err;
        EXPECT_NE(result.Out.find("autoplay: 12 levels won"), std::string::npos) << result.Out;
        return Slurp(trace);
    };
    const std::string shipped = run(BALLORDER_ASSETS_DIR, "shipped");
    const std::string without = run(plain.Path(), "plain");
    ASSERT_FALSE(shipped.empty());
    EXPECT_TRUE(shipped == without) << "the traces differ";
}

}  // namespace
