/*
 * Starts the built game as a child process and judges it from outside, by its exit code and by
 * what it writes to stdout and stderr. The exit codes are the contract under test: 0 for a normal
 * run, help or version, 1 for a scene file that can't be loaded, and 2 for a bad command line.
 * Runs that get as far as the scene use temporary folders for the data they keep.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/process.h"
#include "support/temp_assets.h"

namespace {

using testsupport::RunProcess;

TEST(CommandLine, BadArgumentsExitTwoWithTheUsage) {
    // Only the first entry spells out its type, because bare braces give the compiler nothing to
    // deduce the list's element type from. Some entries are wrong only as a combination:
    // --headless and --offscreen each work alone, and --levels is accepted together with
    // --autoplay.
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--frames"}, {"--frames", "ten"},
                                          {"--seed", "-1"}, {"--width", "5"}, {"--headless", "--offscreen"},
                                          {"--levels", "3"}, {"--assets", ""}, {"--effects", "fancy"}}) {
        auto result = RunProcess(BALLORDER_BINARY, args);
        EXPECT_EQ(result.ExitCode, 2) << args[0];
        EXPECT_NE(result.Err.find("usage: ballorder"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, HelpAndVersionExitZero) {
    auto help = RunProcess(BALLORDER_BINARY, {"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--autoplay"), std::string::npos);
    auto version = RunProcess(BALLORDER_BINARY, {"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(version.Out.rfind("ballorder ", 0), 0u);
}

TEST(Headless, RunsTheGameSceneForAGivenNumberOfFrames) {
    testsupport::TempAssets data;
    auto result = RunProcess(BALLORDER_BINARY, {"--headless", "--frames", "120", "--data-dir", data.Path()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
}

TEST(Headless, ABrokenOrMissingSceneFileExitsOneNamingTheFileAndPlace) {
    struct Case {
        const char* Name;
        const char* Json;  // nullptr: no file at all
        const char* MessageHas;
    };
    for (const Case& c : {Case{"missing", nullptr, "no such file"}, Case{"not json", "{\"objects\": [", "not valid JSON"},
                          Case{"unknown type", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                               "/X.components[0]: unknown component type \"Nope\""}}) {
        testsupport::TempAssets assets;
        if (c.Json) assets.WriteScene("Game", c.Json);
        auto result = RunProcess(BALLORDER_BINARY, {"--headless", "--frames", "5", "--assets", assets.Path(),
                                                    "--data-dir", assets.Path()});
        EXPECT_EQ(result.ExitCode, 1) << c.Name;
        EXPECT_NE(result.Err.find(assets.ScenePath("Game")), std::string::npos) << c.Name << ": " << result.Err;
        EXPECT_NE(result.Err.find(c.MessageHas), std::string::npos) << c.Name << ": " << result.Err;
        // Counts newlines, so the message must also end with one.
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << c.Name << ": one line\n" << result.Err;
    }
}

}  // namespace
