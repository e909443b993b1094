/*
 * Puts an unusable prefs.sqlite into a temporary folder, opens a PreferenceStore on it and checks
 * the recovery. The old file must survive under another name with its bytes unchanged, one logged
 * error must name both files, and the store must start empty and accept writes. Each case has its
 * own folder and log capture, so the counts do not mix. An empty file is the contrast: it counts
 * as a new store, with no error and nothing set aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sqlite3.h>

#include "platform/services/preference_store.h"
#include "services_test_support.h"

using platform::PreferenceStore;
using services_test::LogCapture;
using services_test::TempFolder;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 generator(12345);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = char(generator() & 0xff);
    return bytes;
}

// A real store with enough rows to span many pages, then cut in half.
void WriteTruncatedDatabase(const TempFolder& folder) {
    {
        // The inner scope closes the store before the file is cut. The 400 values of 200
        // characters alone take 80,000 bytes, so halving the file removes real content.
        PreferenceStore store(folder.Str());
        store.SetInt("GameDataManager.NextLevel", 9);
        for (int i = 0; i < 400; ++i) store.SetString("filler." + std::to_string(i), std::string(200, 'x'));
    }
    fs::resize_file(folder.File("prefs.sqlite"), fs::file_size(folder.File("prefs.sqlite")) / 2);
}

// A sound SQLite file whose table of one of our names is someone else's: two columns, one row.
void WriteForeignTable(const TempFolder& folder, const std::string& table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File("prefs.sqlite").c_str(), &db), SQLITE_OK);
    // The argument holds the name and the columns: "preferences (name, level)" goes whole into
    // CREATE TABLE and is cut at the first space to "preferences" for the INSERT.
    std::string sql = "CREATE TABLE " + table + "; INSERT INTO " + table.substr(0, table.find(' ')) +
                      " VALUES ('GameDataManager.NextLevel', 9)";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> AsideFiles(const TempFolder& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The rest of the name is left open.
        if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

}  // namespace

TEST(PreferenceStoreDamage, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> damage;
    };
    const Case cases[] = {
        {"random bytes", [](const TempFolder& f) { WriteAll(f.File("prefs.sqlite"), RandomBytes(8192)); }},
        {"plain text", [](const TempFolder& f) { WriteAll(f.File("prefs.sqlite"), "GameDataManager.NextLevel=9\n"); }},
        {"truncated database", WriteTruncatedDatabase},
        {"preferences with other columns", [](const TempFolder& f) { WriteForeignTable(f, "preferences (name, level)"); }},
        {"an outbox with other columns", [](const TempFolder& f) { WriteForeignTable(f, "analytics_outbox (id, report)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.damage(folder);
        // Read before the store opens the file, as the reference for the copy that is set aside.
        const std::string damagedBytes = ReadAll(folder.File("prefs.sqlite"));

        LogCapture log;
        {
            PreferenceStore store(folder.Str());
            // Several of the damaged files hold 9 for this name, so getting the default 1 shows
            // that nothing was taken over from them.
            EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", 1), 1);
            store.SetInt("GameDataManager.NextLevel", 2);
        }
        // Must hold before the first error is indexed below.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(folder.File("prefs.sqlite")), std::string::npos) << log.Errors()[0];

        std::vector<fs::path> aside = AsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), damagedBytes);
        EXPECT_NE(log.Errors()[0].find(aside[0].string()), std::string::npos);

        // The new file is sound: it reopens quietly with the value written after recovery.
        EXPECT_EQ(PreferenceStore(folder.Str()).GetInt("GameDataManager.NextLevel", 1), 2);
        // The same capture spans both openings, so a count still at 1 means that the second one
        // logged no error.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(AsideFiles(folder).size(), 1u);
    }
}

TEST(PreferenceStoreDamage, EmptyFileIsAnEmptyStoreNotDamage) {
    TempFolder folder;
    // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to recover.
    WriteAll(folder.File("prefs.sqlite"), "");
    LogCapture log;
    PreferenceStore store(folder.Str());
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level", 0), 3);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(AsideFiles(folder).empty());
}
