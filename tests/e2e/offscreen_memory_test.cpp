// An offscreen run holds its memory: the driver must not queue frames without bound when nothing
// else waits for them (a swap of an offscreen surface does not).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/resident_memory.h"
#include "support/temp_assets.h"

namespace {

// The most resident memory seen while an offscreen run of the given frames lasts, in kB.
long PeakResidentKilobytes(int frames, const std::string& effects) {
    testsupport::TempAssets data;
    testsupport::ChildProcess game(BALLORDER_BINARY, {"--offscreen", "--frames", std::to_string(frames), "--effects", effects, "--seed",
                                                      "3", "--data-dir", data.Path()});
    long peak = 0;
    while (game.Running()) {
        peak = std::max(peak, testsupport::ResidentKilobytes(game.Pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(game.ExitCode(), 0) << frames << " frames, effects " << effects;
    return peak;
}

// Without smooth edges nothing in the frame itself makes the driver finish it.
class OffscreenMemory : public ::testing::TestWithParam<const char*> {};

TEST_P(OffscreenMemory, ThousandsOfFramesNeedNoMoreMemoryThanTheFirstSixty) {
    const long early = PeakResidentKilobytes(60, GetParam());
    // Unbounded queueing had quadrupled the memory by 1200 frames.
    const long late = PeakResidentKilobytes(1500, GetParam());
    ASSERT_GT(early, 0);
    EXPECT_LE(static_cast<double>(late), 1.10 * static_cast<double>(early)) << "after 60 frames " << early << " kB, after 1500 " << late << " kB";
}

INSTANTIATE_TEST_SUITE_P(Effects, OffscreenMemory, ::testing::Values("none", "all"));

}  // namespace
