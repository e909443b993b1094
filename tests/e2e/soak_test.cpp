// Long headless autoplay runs: forty levels, each a scene reload, with no drift in what they leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/services/preference_store.h"
#include "support/process_stream.h"
#include "support/resident_memory.h"
#include "support/temp_assets.h"
#include "support/trace_file.h"

namespace {

using testsupport::EventsNamed;
using testsupport::ReadTrace;

// Each seed gets one child process, judged after it ends by its exit code, its output, its trace
// and the preference store it leaves in the data folder. Memory is the exception: it has to be
// read while the process lives, so a callback on the game's output lines samples it at two levels.
// Those two samples are compared at the end.
constexpr int cLevels = 40;
// From level 12 on every level has the same twelve cards, so memory has no reason to grow.
constexpr int cFullSizeLevel = 12;

// Searching backwards from position 0 can match only at the start, so the rest of a long line is
// not scanned.
bool HasLinePrefix(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 127 may become.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, FortyLevelsWonWithNoLostBallNoErrorAndNoMemoryGrowth) {
    testsupport::TempAssets data;
    const std::string trace = data.Path() + "/trace.jsonl";
    long residentAtFullSize = -1, residentAtEnd = -1;
    auto result = testsupport::RunProcessStreaming(
        BALLORDER_BINARY,
        {"--headless", "--autoplay", "--levels", std::to_string(cLevels), "--seed", std::to_string(GetParam()),
         "--data-dir", data.Path(), "--trace", trace},
        {},
        [&](pid_t pid, const std::string& line) {
            // The text after the number is part of the match, so "level 1" cannot pass for "level
            // 12". If the line never comes, the reading stays -1 and the assertion further down
            // fails.
            if (HasLinePrefix(line, "level " + std::to_string(cFullSizeLevel) + " won: "))
                residentAtFullSize = testsupport::ResidentKilobytes(pid);
            if (HasLinePrefix(line, "level " + std::to_string(cLevels) + " won: ")) residentAtEnd = testsupport::ResidentKilobytes(pid);
        },
        300);
    ASSERT_FALSE(result.TimedOut) << "still running after 300 s; stdout so far:\n" << result.Out;
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(Lowered(result.Err).find("error"), std::string::npos) << result.Err;

    std::istringstream out(result.Out);
    std::string line;
    for (int level = 1; level <= cLevels; ++level) {
        ASSERT_TRUE(std::getline(out, line)) << "stdout ends before level " << level;
        EXPECT_TRUE(HasLinePrefix(line, "level " + std::to_string(level) + " won: ")) << line;
    }
    // Read straight after the level lines, so an extra line before the summary fails here too.
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(line, "autoplay: " + std::to_string(cLevels) + " levels won");

    auto events = ReadTrace(trace);
    EXPECT_EQ(EventsNamed(events, "win").size(), static_cast<size_t>(cLevels));
    for (const auto& lost : EventsNamed(events, "ball_lost")) ADD_FAILURE() << "a ball left the board: " << lost.dump();
    platform::PreferenceStore store(data.Path());
    // The store names the level to play next: 41 after 40 wins. A missing key gives -1 and fails.
    EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", -1), cLevels + 1);

    RecordProperty("resident_kb_level12", std::to_string(residentAtFullSize));
    RecordProperty("resident_kb_level40", std::to_string(residentAtEnd));
    ASSERT_GT(residentAtFullSize, 0) << "no resident memory read at level " << cFullSizeLevel;
    ASSERT_GT(residentAtEnd, 0) << "no resident memory read at level " << cLevels;
    // Ten percent of growth is allowed, in whole kB: 200000 at level 12 permits up to 220000 at
    // level 40.
    EXPECT_LE(residentAtEnd, residentAtFullSize + residentAtFullSize / 10)
        << "resident memory grew from " << residentAtFullSize << " kB after level " << cFullSizeLevel << " to "
        << residentAtEnd << " kB after level " << cLevels;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(5, 6, 7));

}  // namespace
