/*
 * Runs the game binary headless with its built-in player and checks what the run leaves behind:
 * printed lines, the stored next level and the JSON-lines trace. The Autoplay suite reads standard
 * output and the preference store once per seed, while one plain test compares the traces of two
 * equal runs byte for byte. The SeededTrace tests share a single five-level run, made before the
 * first of them, and read its event list without changing it. Time checks subtract the "t" values
 * of events and allow one frame of game time either way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/preference_store.h"
#include "support/process.h"
#include "support/temp_assets.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testsupport::EventsNamed;
using testsupport::ReadTrace;
using testsupport::RunProcess;

// One frame of game time at time scale 1.5: events land on frame boundaries.
constexpr double cFrameOfGameTime = 1.5 / 60.0;

// A file that cannot be opened gives an empty string, not an error, so callers must check for
// content themselves.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter is the seed handed to --seed.
class Autoplay : public ::testing::TestWithParam<int> {};

TEST_P(Autoplay, WinsTwelveLevelsAndLeavesThirteenStored) {
    testsupport::TempAssets data;
    auto result = RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "12", "--seed",
                                                std::to_string(GetParam()), "--data-dir", data.Path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    std::istringstream out(result.Out);
    std::string line;
    for (int level = 1; level <= 12; ++level) {
        ASSERT_TRUE(std::getline(out, line));
        int cards = std::min(level, 12);
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test: level 3 must begin "level 3 won: 3 cards, ".
        EXPECT_EQ(line.rfind("level " + std::to_string(level) + " won: " + std::to_string(cards) + " cards, ", 0), 0u) << line;
        EXPECT_NE(line.find(" pushes, "), std::string::npos) << line;
    }
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(line, "autoplay: 12 levels won");
    platform::PreferenceStore store(data.Path());
    // Twelve wins from level 1 leave 13 as the next level; the default of -1 makes a missing key
    // fail too.
    EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", -1), 13);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Autoplay, ::testing::Values(1, 2, 3, 4));

TEST(Trace, TwoRunsWithTheSameSeedWriteTheSameTrace) {
    // Separate folders keep the second run from starting at the level the first one stored.
    testsupport::TempAssets first, second;
    for (auto* run : {&first, &second}) {
        auto result = RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "3", "--seed", "9", "--data-dir",
                                                    run->Path(), "--trace", run->Path() + "/trace.jsonl"});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
    }
    std::string a = Slurp(first.Path() + "/trace.jsonl");
    // Two missing traces would both read as empty and compare equal, so the size is checked first.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, Slurp(second.Path() + "/trace.jsonl"));
}

class SeededTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new testsupport::TempAssets;
        auto result = RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "5", "--seed", "3", "--data-dir",
                                                    data->Path(), "--trace", data->Path() + "/trace.jsonl"});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        trace = new std::vector<json>(ReadTrace(data->Path() + "/trace.jsonl"));
    }
    static void TearDownTestSuite() {
        delete trace;
        delete data;
    }
    // Static because googletest builds a new fixture object for each test, while the run and its
    // trace must outlive them all.
    static testsupport::TempAssets* data;
    static std::vector<json>* trace;
};
testsupport::TempAssets* SeededTrace::data = nullptr;
std::vector<json>* SeededTrace::trace = nullptr;

// With a latest push at t = 10.0, the judgement may come from 11.475 to 11.525, one frame being
// 0.025 s.
TEST_F(SeededTrace, EveryJudgementComesOneAndAHalfSecondsAfterTheLatestPush) {
    double latestPush = -1.0;
    int judgements = 0;
    for (const json& e : *trace) {
        // Forgetting the push at a scene load makes a judgement fail unless a push came before it
        // in the same scene.
        if (e["event"] == "scene_load") latestPush = -1.0;
        if (e["event"] == "push") latestPush = e["t"];
        if (e["event"] == "judgement") {
            ASSERT_GE(latestPush, 0.0);
            EXPECT_NEAR(e["t"].get<double>() - latestPush, 1.5, cFrameOfGameTime) << e.dump();
            ++judgements;
        }
    }
    // Level n is won with n cards and one judgement for each, so five levels give 15.
    EXPECT_EQ(judgements, 1 + 2 + 3 + 4 + 5);
}

TEST_F(SeededTrace, EveryClearingDestroysItsBallsOnePointSixSecondsAfterItsJudgement) {
    double judged = -1.0;
    int destroyed = 0;
    for (const json& e : *trace) {
        // A judgement other than "right" resets the time to -1, so a ball destroyed after it fails
        // the assertion below.
        if (e["event"] == "judgement") judged = e["result"] == "right" ? e["t"].get<double>() : -1.0;
        if (e["event"] == "ball_destroyed") {
            ASSERT_GE(judged, 0.0) << "a ball destroyed without a right judgement: " << e.dump();
            EXPECT_NEAR(e["t"].get<double>() - judged, 1.6, cFrameOfGameTime) << e.dump();
            ++destroyed;
        }
    }
    // Each right judgement clears three balls: 3 * 15 = 45 over the five levels.
    EXPECT_EQ(destroyed, 3 * (1 + 2 + 3 + 4 + 5));
}

TEST_F(SeededTrace, TheFinishDialogComesTwoAndAHalfSecondsAfterEachWin) {
    auto wins = EventsNamed(*trace, "win");
    auto dialogs = EventsNamed(*trace, "finish_dialog");
    ASSERT_EQ(wins.size(), 5u);
    // The loop pairs wins and dialogs by index, which needs equal counts.
    ASSERT_EQ(dialogs.size(), wins.size());
    for (size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(wins[i]["level"], i + 1);
        EXPECT_NEAR(dialogs[i]["t"].get<double>() - wins[i]["t"].get<double>(), 2.5, cFrameOfGameTime);
    }
}

TEST_F(SeededTrace, OneReportPerLevelStartAndPerWinCarryingTheStoredLevel) {
    auto starts = EventsNamed(*trace, "level_start");
    auto wins = EventsNamed(*trace, "win");
    std::vector<json> started, finished;
    // Whatever is not "game_started" lands in finished, so an unexpected report upsets the count
    // or the name check below.
    for (const json& e : EventsNamed(*trace, "analytics")) (e["report"] == "game_started" ? started : finished).push_back(e);
    // The run stops as the sixth level is entered, before it starts.
    ASSERT_EQ(starts.size(), 5u);
    ASSERT_EQ(started.size(), starts.size());
    ASSERT_EQ(finished.size(), wins.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(started[i]["args"], json::array({std::to_string(starts[i]["level"].get<int>())}));
        EXPECT_EQ(starts[i]["level"], i + 1);
    }
    for (size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(finished[i]["report"], "game_finished");
        EXPECT_EQ(finished[i]["args"], json::array({true, 100.0, std::to_string(i + 1), nullptr}));
    }
}

TEST_F(SeededTrace, SnapshotsComeEverySecondAndListEveryBall) {
    auto snapshots = EventsNamed(*trace, "snapshot");
    ASSERT_GT(snapshots.size(), 20u);
    for (size_t i = 1; i < snapshots.size(); ++i) {
        double gap = snapshots[i]["t"].get<double>() - snapshots[i - 1]["t"].get<double>();
        // Game time keeps running across level changes, so the one-second gap is checked over the
        // whole trace.
        EXPECT_NEAR(gap, 1.0, cFrameOfGameTime) << snapshots[i].dump().substr(0, 80);
    }
    for (const json& ball : snapshots.front()["balls"]) {
        EXPECT_TRUE(ball.contains("id") && ball.contains("color") && ball.contains("in_tube"));
        EXPECT_EQ(ball["pos"].size(), 3u);
        EXPECT_EQ(ball["screen"].size(), 2u);
        EXPECT_GE(ball["screen"][0].get<double>(), 0.0);
        EXPECT_LE(ball["screen"][0].get<double>(), 540.0);
    }
    EXPECT_TRUE(EventsNamed(*trace, "ball_lost").empty());
}

}  // namespace
