// What the program does when its files go bad: one clear message, and where the game can go on, it goes on
// without losing what was already stored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/services/preference_store.h"
#include "support/find_program.h"
#include "support/process.h"
#include "support/process_stream.h"
#include "support/temp_assets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::RunProcess;

// Serves twice in the bad font test: as the fallback that must be installed, and as the source of
// the font that is cut short.
constexpr const char* cSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Used as both user id and group id, when the data folder is handed over and when the game drops
// its root rights.
constexpr uid_t cNobody = 65534;

// Reads in binary so that kept files can be compared byte for byte. A file that can't be opened
// comes back as an empty string, not as an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// child process is started. It replaces an existing file but doesn't create missing folders.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The same count and seed give the same bytes on every run, so a failing case can be repeated.
std::string NoiseBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Counts newline characters: "a\nb" gives 1, and a last line without a newline is not counted.
long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The first lines of a long stderr, and how long it was.
std::string Excerpt(const std::string& text) {
    // Ends up on the third newline, or on npos when there are fewer and the text is returned
    // whole. For "a\nb\nc\nd\n" it moves through 1, 3 and 5, so the first six characters are kept
    // and the note says 4 lines in all.
    size_t end = 0;
    for (int line = 0; line < 3 && end != std::string::npos; ++line) end = text.find('\n', end == 0 ? 0 : end + 1);
    if (end == std::string::npos) return text;
    return text.substr(0, end + 1) + "... (" + std::to_string(Lines(text)) + " lines in all)\n";
}

// Parses the file anew on each call, so a caller can change its copy without touching the next
// case. A missing file reads as empty text, which makes the parser throw.
json ShippedGameScene() { return json::parse(Slurp(fs::path(BALLORDER_ASSETS_DIR) / "scenes" / "Game.json")); }

// ---- a damaged store at start

TEST(DamagedStore, IsKeptAsideWithOneMessageAndTheGameStartsOnAnEmptyStore) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing; all they
        // need is the folder passed in.
        std::string (*Damage)(const std::string& dataDir);  // leaves a damaged prefs.sqlite, returns its bytes
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& dir) {
             std::string bytes = NoiseBytes(4096, 1);
             WriteFile(dir + "/prefs.sqlite", bytes);
             return bytes;
         }},
        {"an SQLite header over random bytes",
         [](const std::string& dir) {
             // The length 16 takes in the terminating zero after the 15 visible characters, since
             // the SQLite header string includes it. The file therefore starts like a database and
             // turns to noise from byte 16 on.
             std::string bytes = std::string("SQLite format 3", 16) + NoiseBytes(8192, 2);
             WriteFile(dir + "/prefs.sqlite", bytes);
             return bytes;
         }},
        {"a real store cut short",
         [](const std::string& dir) {
             // A real game run makes the store, so the cut goes through a file the program wrote
             // itself.
             auto made = RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "1", "--data-dir", dir});
             EXPECT_EQ(made.ExitCode, 0) << made.Err;
             std::string bytes = Slurp(dir + "/prefs.sqlite");
             // On a shorter file the resize below would pad with zeros instead of cutting. This is
             // an EXPECT because a gtest ASSERT returns without a value, which a lambda returning
             // a string can't do.
             EXPECT_GT(bytes.size(), 5000u);
             bytes.resize(5000);
             WriteFile(dir + "/prefs.sqlite", bytes);
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TempAssets data;
        const std::string store = data.Path() + "/prefs.sqlite";
        const std::string damaged = c.Damage(data.Path());

        auto run = RunProcess(BALLORDER_BINARY, {"--headless", "--frames", "60", "--data-dir", data.Path()});
        std::cout << "[ " << c.Name << " ] exit " << run.ExitCode << ", stderr: " << run.Err;
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(Lines(run.Err), 1) << run.Err;
        EXPECT_NE(run.Err.find(store), std::string::npos) << run.Err;

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(data.Path())) {
            // The dot at the end of the prefix leaves out the store itself, and also SQLite's own
            // side files, whose names continue with a hyphen.
            if (entry.path().filename().string().rfind("prefs.sqlite.", 0) == 0) aside.push_back(entry.path());
        }
        // Has to stop the test here, because the checks below read aside[0].
        ASSERT_EQ(aside.size(), 1u) << "the damaged file should be kept beside the store";
        EXPECT_EQ(Slurp(aside[0]), damaged) << "the kept file is not the damaged one as it was";
        EXPECT_NE(run.Err.find(aside[0].string()), std::string::npos) << "the message should say where it was kept: " << run.Err;

        // The store it started is sound: the next run has nothing to say and can store.
        auto again = RunProcess(BALLORDER_BINARY, {"--headless", "--autoplay", "--levels", "1", "--data-dir", data.Path()});
        EXPECT_EQ(again.ExitCode, 0) << again.Err;
        EXPECT_EQ(again.Err, "");
        // Read through the game's own store class once the child has ended. Winning level 1 on a
        // fresh store leaves 2 as the next level; -1 would mean that nothing was stored.
        EXPECT_EQ(platform::PreferenceStore(data.Path()).GetInt("GameDataManager.NextLevel", -1), 2);
    }
}

// ---- a scene file with a bad value

TEST(BadSceneValue, ExitsOneWithOneLineNamingTheFileAndThePlace) {
    struct Case {
        const char* Object;
        const char* Component;  // nullptr: a field of the object itself
        const char* Field;
        // Held as JSON so that one table can carry a string, a whole number, a fraction and an
        // array.
        json Value;
        const char* Place;
    };
    // Place repeats how the program names a spot: object, space, component type, dot, field. A
    // field of the object itself has no component part, as in "/Sun.rotation".
    const Case cases[] = {
        {"Main Camera", "Camera", "fieldOfView", "wide", "/Main Camera Camera.fieldOfView"},
        {"GameController", "GameController", "AutoPopBallOnWrongOrder", 3, "/GameController GameController.AutoPopBallOnWrongOrder"},
        {"Tube", "TubeCollider", "segments", 16.5, "/Tube TubeCollider.segments"},
        {"GameController", "GameController", "TubeRef", 7, "/GameController GameController.TubeRef"},
        {"Sun", nullptr, "rotation", json::array({50, -30}), "/Sun.rotation"},
    };
    {
        // The copy as shipped runs: whatever fails below fails for the one changed value.
        testsupport::TempAssets assets;
        assets.WriteScene("Game", ShippedGameScene().dump());
        auto run = RunProcess(BALLORDER_BINARY, {"--headless", "--frames", "5", "--assets", assets.Path(), "--data-dir", assets.Path()});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(run.Err, "");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Place);
        json scene = ShippedGameScene();
        // Guards against a shipped scene that no longer has the object or field: the case then
        // fails with that reason instead of running an unchanged scene.
        bool changed = false;
        for (json& object : scene["objects"]) {
            if (object["name"] != c.Object) continue;
            if (!c.Component) {
                object[c.Field] = c.Value;
                changed = true;
                continue;
            }
            if (!object.contains("components")) continue;
            for (json& component : object["components"]) {
                // The field must already be there. Adding it under an outdated name would test an
                // unknown field rather than a bad value.
                if (component["type"] != c.Component || !component.contains(c.Field)) continue;
                component[c.Field] = c.Value;
                changed = true;
            }
        }
        ASSERT_TRUE(changed) << "the shipped scene has no " << c.Place;
        testsupport::TempAssets assets;
        assets.WriteScene("Game", scene.dump(2));

        auto run = RunProcess(BALLORDER_BINARY, {"--headless", "--frames", "5", "--assets", assets.Path(), "--data-dir", assets.Path()});
        std::cout << "[ " << c.Place << " = " << c.Value.dump() << " ] exit " << run.ExitCode << ", stderr: " << run.Err;
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_EQ(Lines(run.Err), 1) << run.Err;
        EXPECT_NE(run.Err.find(assets.ScenePath("Game")), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(std::string(c.Place) + ": expected "), std::string::npos) << run.Err;
    }
}

// ---- a bad font of the game's own

TEST(BadFont, FallsBackToTheSystemFontWithOneLineNamingTheFile) {
    if (!fs::exists(cSystemFont)) GTEST_SKIP() << "no system font " << cSystemFont << " to fall back to";
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const std::string systemFont = Slurp(cSystemFont);
    // The cut font keeps its first quarter, so it begins like a real font file but lacks the rest.
    // The noise is wrong from the first byte.
    const Case cases[] = {
        {"random bytes", NoiseBytes(5000, 3)},
        {"an empty file", ""},
        {"a real font cut short", systemFont.substr(0, systemFont.size() / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TempAssets assets;
        assets.WriteScene("Game", ShippedGameScene().dump());
        const fs::path font = fs::path(assets.Path()) / "fonts" / "DejaVuSans-Bold.ttf";
        // The folder must exist before the write, since opening an output stream doesn't create
        // it.
        fs::create_directories(font.parent_path());
        WriteFile(font, c.Bytes);

        auto run = RunProcess(BALLORDER_BINARY, {"--offscreen", "--frames", "30", "--assets", assets.Path(), "--data-dir", assets.Path()});
        std::cout << "[ " << c.Name << " ] exit " << run.ExitCode << ", stderr: " << run.Err << "\n";
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        // Exactly one line over 30 frames also shows that the fallback isn't reported again for
        // each frame.
        EXPECT_EQ(Lines(run.Err), 1) << run.Err;
        EXPECT_NE(run.Err.find(font.string()), std::string::npos) << run.Err;
    }
}

// ---- the store made read-only in the middle of a run

// The game as an unprivileged user: root writes to read-only files regardless.
std::vector<std::string> AsNobody(const std::string& setpriv, std::vector<std::string> command) {
    // Without root the command runs as it is, and setpriv may then be empty because it is never
    // used.
    if (geteuid() != 0) return command;
    // User and group both change, and the supplementary groups are cleared so that the game keeps
    // no access through a group of root's.
    std::vector<std::string> wrapped{setpriv, "--reuid=" + std::to_string(cNobody), "--regid=" + std::to_string(cNobody),
                                     "--clear-groups"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

// The binary and the scene where another user can reach them: the checkout may sit below a
// folder only root can enter.
struct Stage {
    Stage() {
        namespace fs = std::filesystem;
        // Sets the folder to 0755: others may enter and read, only the owner may write.
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        Binary = folder.Path() + "/ballorder";
        fs::copy_file(BALLORDER_BINARY, Binary);
        Assets = folder.Path() + "/assets";
        fs::create_directories(Assets + "/scenes");
        fs::copy_file(std::string(BALLORDER_ASSETS_DIR) + "/scenes/Game.json", Assets + "/scenes/Game.json");
        // Folders are created subject to the umask, which may take away the rights of others;
        // chmod sets the mode regardless of it.
        for (const std::string& path : {Assets, Assets + "/scenes"}) chmod(path.c_str(), 0755);
        chmod((Assets + "/scenes/Game.json").c_str(), 0644);
    }
    // Binary and Assets are paths inside this folder, so a Stage has to live until the game
    // started from it has ended.
    testsupport::TempAssets folder;
    std::string Binary, Assets;
};

TEST(ReadOnlyStore, MidRunGivesAClearMessageAndKeepsWhatWasStored) {
    const std::string setpriv = testsupport::FindProgram("setpriv");
    if (geteuid() == 0 && setpriv.empty()) GTEST_SKIP() << "running as root and no setpriv (util-linux) to drop to another user";
    struct Case {
        const char* After;      // the stdout line that starts it
        int32_t StoredLevel;    // -1: none stored yet
        int32_t SavedFirst;     // what is stored when the save outruns the read-only switch
    };
    // The next level is stored when the finish dialog's button is pressed, a few milliseconds after
    // the "won" line: on a busy machine that save may still land before the switch, never anything else.
    for (const Case& c : {Case{"level 1 won", -1, 2}, Case{"level 2 won", 2, 3}}) {
        SCOPED_TRACE(c.After);
        testsupport::TempAssets data;
        const std::string store = data.Path() + "/prefs.sqlite";
        if (geteuid() == 0) {
            // The game runs as the other user and has to create its store in this folder, so the
            // folder must belong to that user.
            ASSERT_EQ(chown(data.Path().c_str(), cNobody, cNobody), 0);
        }
        Stage stage;
        auto command = AsNobody(setpriv, {stage.Binary, "--headless", "--autoplay", "--levels", "3", "--assets", stage.Assets,
                                          "--data-dir", data.Path()});
        // At the lowest priority the game rarely outruns this reader.
        if (const std::string nice = testsupport::FindProgram("nice"); !nice.empty()) {
            // Goes in front of setpriv, giving nice, setpriv, game. The priority carries over to
            // the programs started in turn.
            command.insert(command.begin(), {nice, "-n", "19"});
        }
        bool madeReadOnly = false;
        auto run = testsupport::RunProcessStreaming(
            command[0], std::vector<std::string>(command.begin() + 1, command.end()), {},
            [&](pid_t, const std::string& line) {
                // Acts on the first matching line only; later output passes through untouched.
                if (madeReadOnly || line.rfind(c.After, 0) != 0) return;
                // The folder is closed as well because a file that is already open stays writable
                // after a chmod. Without write access to the folder, no new file such as an SQLite
                // journal can be created beside the store. The flag is set only if both calls
                // succeed.
                madeReadOnly = chmod(store.c_str(), 0444) == 0 && chmod(data.Path().c_str(), 0555) == 0;
            },
            30);
        std::cout << "[ read-only after \"" << c.After << "\" ] exit " << run.ExitCode << (run.TimedOut ? " (killed at 30 s)" : "")
                  << "\nstdout:\n" << run.Out << "stderr:\n" << Excerpt(run.Err);
        // If the switch never happened, the checks below would say nothing about a read-only
        // store.
        ASSERT_TRUE(madeReadOnly) << "never saw \"" << c.After << "\", or the store could not be made read-only; stdout:\n"
                                  << run.Out;
        EXPECT_FALSE(run.TimedOut) << "the game neither went on nor stopped once the store turned read-only";
        // Playing on to the end and stopping with an error are both accepted; any other ending,
        // such as a crash, is not.
        EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 1) << "exit " << run.ExitCode;
        EXPECT_NE(run.Err.find(store), std::string::npos) << "no message names the store";
        // One clear message, not one a frame.
        EXPECT_LE(Lines(run.Err), 10);

        chmod(data.Path().c_str(), 0755);  // so that an unprivileged test run can clean up
        platform::PreferenceStore after(data.Path());
        const int32_t stored = after.GetInt("GameDataManager.NextLevel", -1);
        // After "level 1 won" this allows -1 or 2, after "level 2 won" 2 or 3. A -1 in the second
        // case would mean that the level stored earlier was lost.
        EXPECT_TRUE(stored == c.StoredLevel || stored == c.SavedFirst) << "stored level " << stored;
    }
}

}  // namespace
