// The game in a real X window, clicked with xdotool at the screen pixels its own trace reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/services/preference_store.h"
#include "support/child_process.h"
#include "support/find_program.h"
#include "support/process.h"
#include "support/temp_assets.h"
#include "live_trace.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ChildOptions;
using testsupport::ChildProcess;
using testsupport::RunProcess;
using testsupport::VirtualDisplay;
using testsupport::Target;
using testsupport::ClickPointOf;
using testsupport::LoneFreeBall;
using testsupport::WaitForEvent;
using Clock = std::chrono::steady_clock;

// Each test starts the game as a child process on a private X display, waits for an event in its
// trace, turns the reported position into window pixels, sends input through xdotool and waits for
// the event that should follow. The fixture holds the display, the environment and the running
// game; StartGame must come before anything that reads the trace or the game's log. Trace
// positions have their origin at the bottom left and xdotool's at the top left, so y is flipped
// against the window height. The last test looks at how the process ends instead: its exit code
// and its stderr.
constexpr int cWindowHeight = 960;
// Balls dropped at the level start have come to rest by then.
constexpr double cSettledTime = 3.0;

// A file that cannot be opened gives an empty string, so a failure message can still be built
// around it.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A skip or a failed assertion in SetUp keeps the test body from running, so the tests can rely on
// a display with a name and on xdotool being there.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string xvfb = testsupport::FindProgram("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); no real window to test";
        xdotool = testsupport::FindProgram("xdotool");
        ASSERT_FALSE(xdotool.empty()) << "xdotool is not installed (apt-get install xdotool)";
        display = std::make_unique<VirtualDisplay>(xvfb);
        if (display->Name().empty()) GTEST_SKIP() << "Xvfb cannot start here: " << display->Problem();
        // SDL's silent audio driver: whether this machine has a sound card says nothing on stderr.
        environment = {"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY"};
    }

    // Uses EXPECT because the fatal assertions work only in functions returning void; after a
    // failure the test goes on with whatever output there was.
    std::string Xdotool(const std::vector<std::string>& arguments) {
        auto result = RunProcess(xdotool, arguments, environment, 20);
        EXPECT_EQ(result.ExitCode, 0) << "xdotool failed: " << result.Err;
        return result.Out;
    }

    // With --window the coordinates count from the window's own top left corner, so it does not
    // matter where on the display the window stands.
    void Click(const std::string& window, const Target& at) {
        Xdotool({"mousemove", "--window", window, std::to_string(at.X), std::to_string(at.Y), "click", "1"});
    }

    // Starts the game in the display with its store and trace in data; returns its window's id
    // (empty when none appeared).
    std::string StartGame(const testsupport::TempAssets& data, std::vector<std::string> extra = {}) {
        // Both paths are members because the waits on the trace and GameLog read these files while
        // the game is still writing them.
        trace = fs::path(data.Path()) / "trace.jsonl";
        gameErr = data.Path() + "/stderr.txt";
        ChildOptions options;
        options.ExtraEnvironment = environment;
        options.StderrPath = gameErr;
        std::vector<std::string> arguments{"--trace", trace.string(), "--data-dir", data.Path()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        game = std::make_unique<ChildProcess>(BALLORDER_BINARY, arguments, options);
        // --sync makes xdotool wait until a matching window exists, and the anchors keep longer
        // titles from matching.
        std::string windows = Xdotool({"search", "--sync", "--name", "^Ball Order$"});
        // Ids come one per line and the first is taken. Without a newline find gives npos and the
        // whole text is kept, so empty output stays an empty id.
        return windows.substr(0, windows.find('\n'));
    }
    std::string GameLog() const { return "the game's stderr:\n" + Slurp(gameErr); }

    std::string xdotool;
    std::unique_ptr<VirtualDisplay> display;
    std::vector<std::string> environment;
    // The game goes before its display.
    std::unique_ptr<ChildProcess> game;
    fs::path trace;
    std::string gameErr;
};

TEST_F(RealWindow, AClickOnAFreeBallPushesItAndAClickOnTheTubePopsIt) {
    testsupport::TempAssets data;
    std::string window = StartGame(data);
    ASSERT_FALSE(window.empty()) << "no window named \"Ball Order\"; " << GameLog();
    std::string geometry = Xdotool({"getwindowgeometry", window});
    // The clicks depend on this height: ClickPointOf flips y against its default of 960, so a ball
    // at trace y 200 is clicked at window y 760.
    EXPECT_NE(geometry.find("Geometry: 540x960"), std::string::npos) << geometry;

    // The 30 is real seconds of waiting, while t is the game's own time.
    auto settled = WaitForEvent(trace, *game, 30, [](const json& e) {
        return e["event"] == "snapshot" && e["t"].get<double>() >= cSettledTime;
    });
    ASSERT_TRUE(settled) << "no snapshot after " << cSettledTime << " s of game time; " << GameLog();
    std::optional<Target> free = LoneFreeBall(*settled);
    ASSERT_TRUE(free) << "no free ball in " << settled->dump();

    // A click may land before the window takes input; one more is allowed.
    std::optional<json> pushed;
    // The second click is sent only if no push shows up within 4 s. Each wait reads the trace
    // again from its start, so a late push from the first click still counts.
    for (int attempt = 0; attempt < 2 && !pushed; ++attempt) {
        Click(window, *free);
        pushed = WaitForEvent(trace, *game, 4, [&](const json& e) { return e["event"] == "push"; });
    }
    ASSERT_TRUE(pushed) << "no push after clicking ball " << free->Ball << " at window (" << free->X << ", " << free->Y
                        << ") from " << settled->dump() << "; " << GameLog();
    EXPECT_EQ((*pushed)["ball"], free->Ball) << "the click pushed another ball than the one under it";

    // Its place in the tube from a snapshot taken once it has dropped in.
    const double pushedAt = (*pushed)["t"].get<double>();
    std::optional<Target> inTube;
    // The predicate also fills inTube. It accepts the first snapshot at least 1 s after the push,
    // whether or not the ball is in the tube: a push at 3.4 needs a snapshot from 4.4 on. A
    // missing snapshot and a ball outside the tube thus fail with different messages.
    auto laterSnapshot = WaitForEvent(trace, *game, 10, [&](const json& e) {
        if (e["event"] != "snapshot" || e["t"].get<double>() < pushedAt + 1.0) return false;
        for (const json& ball : e["balls"]) {
            if (ball["id"] == (*pushed)["ball"] && ball["in_tube"].get<bool>()) inTube = ClickPointOf(ball);
        }
        return true;
    });
    ASSERT_TRUE(laterSnapshot) << "no snapshot after the push; " << GameLog();
    ASSERT_TRUE(inTube) << "the pushed ball is not in the tube: " << laterSnapshot->dump();

    std::optional<json> popped;
    for (int attempt = 0; attempt < 2 && !popped; ++attempt) {
        Click(window, *inTube);
        popped = WaitForEvent(trace, *game, 4, [](const json& e) { return e["event"] == "pop"; });
    }
    ASSERT_TRUE(popped) << "no pop after clicking the tube at window (" << inTube->X << ", " << inTube->Y << "); "
                        << GameLog();
    EXPECT_EQ((*popped)["ball"], (*pushed)["ball"]);
    EXPECT_TRUE(game->Running()) << "the game ended on its own with " << game->ExitCode() << "; " << GameLog();
}

}  // namespace

namespace {

TEST_F(RealWindow, HoldingNextOnTheFinishDialogAndLettingGoStartsTheNextLevel) {
    testsupport::TempAssets data;
    // Stored level 0 has no cards: it is won at its first frame.
    platform::PreferenceStore(data.Path()).SetInt("GameDataManager.NextLevel", 0);
    std::string window = StartGame(data);
    ASSERT_FALSE(window.empty()) << GameLog();
    auto dialog = WaitForEvent(trace, *game, 30, [](const json& e) { return e["event"] == "finish_dialog"; });
    // The button is checked before its coordinates are read, since get<double> throws on a null.
    ASSERT_TRUE(dialog && dialog->contains("button")) << "no finish dialog with a button; " << GameLog();
    const int x = static_cast<int>((*dialog)["button"][0].get<double>());
    // Flipped from the trace's upward y to the window's downward one: 300 becomes 660.
    const int y = cWindowHeight - static_cast<int>((*dialog)["button"][1].get<double>());

    // The face sinks while held; let go once it is down.
    std::optional<json> next;
    for (int attempt = 0; attempt < 2 && !next; ++attempt) {
        Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "mousedown", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // The pointer has not moved since the press, so the release lands on the same spot.
        Xdotool({"mouseup", "1"});
        // The level is compared because a level_start for stored level 0 may stand earlier in the
        // trace.
        next = WaitForEvent(trace, *game, 5, [](const json& e) { return e["event"] == "level_start" && e["level"] == 1; });
    }
    ASSERT_TRUE(next) << "NEXT at window (" << x << ", " << y << ") did not start level 1; " << GameLog();
    EXPECT_TRUE(game->Running()) << GameLog();
}

}  // namespace

namespace {

// The game's end, within seconds; false when it is still running.
bool WaitForEnd(ChildProcess& game, int seconds) {
    // Polls ten times a second, so 20 seconds means at most 200 sleeps, and stops early once the
    // game has ended.
    for (int i = 0; i < seconds * 10 && game.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asked afresh, so an end during the last sleep still counts.
    return !game.Running();
}

// Lines of the game's stderr that are about how it ended (not the window's notes at start).
std::vector<std::string> EndLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        // Blank lines are kept, so a stray one would break the count of one line.
        if (line.rfind("window: ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

TEST_F(RealWindow, ClosedFromOutsideOrBeforeItsScreenshotItEndsWithOneLine) {
    struct Case {
        const char* Name;
        std::vector<std::string> Extra;
        std::vector<std::string> Close;  // xdotool arguments; "{window}" is the window's id
        // Compared as a prefix, which leaves the details after "X error: " open.
        const char* Line;
    };
    // The Escape case focuses the window first because xdotool sends a key given without a window
    // to whichever has the focus.
    const Case cases[] = {
        {"destroyed by another program", {}, {"windowclose", "{window}"},
         "ballorder: the window was destroyed or taken away from outside (X error: "},
        {"Escape before the screenshot", {"--screenshot", "{data}/shot.png"}, {"windowfocus", "--sync", "{window}", "key", "Escape"},
         "ballorder: the screenshot {data}/shot.png was not written: the window was closed before the last frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TempAssets data;
        // Replaces the first occurrence of each placeholder. The start arguments are expanded with
        // an empty window id, as the id is known only once the game runs.
        auto expand = [&](std::string text, const std::string& window) {
            for (auto [key, value] : {std::pair<std::string, std::string>{"{data}", data.Path()}, {"{window}", window}}) {
                if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
            }
            return text;
        };
        std::vector<std::string> extra;
        for (const std::string& e : c.Extra) extra.push_back(expand(e, ""));
        std::string window = StartGame(data, extra);
        ASSERT_FALSE(window.empty()) << GameLog();
        // Closing waits for a level to start, so it meets a running game and not one still
        // loading.
        ASSERT_TRUE(WaitForEvent(trace, *game, 30, [](const json& e) { return e["event"] == "level_start"; })) << GameLog();
        std::vector<std::string> close;
        for (const std::string& a : c.Close) close.push_back(expand(a, window));
        Xdotool(close);
        ASSERT_TRUE(WaitForEnd(*game, 20)) << "still running after " << c.Name << "; " << GameLog();
        EXPECT_EQ(game->ExitCode(), 1) << GameLog();
        std::vector<std::string> lines = EndLines(Slurp(gameErr));
        ASSERT_EQ(lines.size(), 1u) << GameLog();
        EXPECT_EQ(lines[0].rfind(expand(c.Line, window), 0), 0u) << GameLog();
        EXPECT_FALSE(fs::exists(data.Path() + "/shot.png"));
        // Drops this game before its data folder goes, and before the next StartGame, where
        // make_unique would build the new process ahead of releasing the old one.
        game.reset();
    }
}

}  // namespace
