/*
 * Exercises a key-value store that keeps its data in an SQLite file inside a folder: what comes
 * back after a reopen, how integers and strings stay apart, and how failures surface. Each test
 * works in a TempFolder of its own, so nothing stored by one reaches another. The failure tests
 * create the real condition, such as a lock held by a second connection, a plain file where a
 * folder is needed, or mode bits that forbid writing, and check which errors are raised. The
 * permission test runs the store in a forked child, because giving up root would otherwise last
 * for the rest of the test process.
 */
#include "platform/services/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>

#include "services_test_support.h"

using platform::PreferenceStore;
using platform::PreferenceStoreError;
using services_test::LogCapture;
using services_test::TempFolder;

namespace {

// Another connection holding the write lock, as a second game process in mid-write would.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        // EXCLUSIVE takes the lock as the statement runs, whereas a plain BEGIN would take none
        // until the first read or write. EXPECT is used since the ASSERT macros return from the
        // function, which a constructor does not allow.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    ~ExclusiveLock() {
        // The transaction wrote nothing, so the commit changes no data and just releases the lock
        // before the connection closes.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

private:
    sqlite3* db = nullptr;
};

}  // namespace

TEST(PreferenceStore, ValuesSurviveReopen) {
    TempFolder folder;
    // If keys were pasted into the SQL text, these quotes, the semicolon and the comment marker
    // would end or change the statement. Reading "kept" back shows the key is handled as plain
    // data.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE preferences; --";
    {
        PreferenceStore store(folder.Str());
        EXPECT_EQ(store.Path(), folder.File("prefs.sqlite"));
        store.SetInt("GameDataManager.NextLevel", 5);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        // The length is needed: 4 letters, a null and 5 letters make 10. Without it the string
        // would end at the null and hold just "Ball".
        store.SetString("name", std::string("Ball\0Order", 10));
        store.SetString("empty", "");
        store.SetString(awkwardKey, "kept");
        store.SetInt("GameDataManager.NextLevel", 6);  // the later write wins
    }
    // The first store was destroyed with the block above, so these reads depend on what reached
    // the file.
    PreferenceStore store(folder.Str());
    EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", 1), 6);
    EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store.GetString("name", ""), std::string("Ball\0Order", 10));
    // A non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(awkwardKey, ""), "kept");
    EXPECT_TRUE(store.HasKey("empty"));
}

TEST(PreferenceStore, MissingKeyReadsDefaultAndReadsDoNotStore) {
    TempFolder folder;
    PreferenceStore store(folder.Str());
    EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", 1), 1);
    EXPECT_EQ(store.GetString("title", "none"), "none");
    // The reads above were given defaults; no key may exist because of them.
    EXPECT_FALSE(store.HasKey("GameDataManager.NextLevel"));
    EXPECT_FALSE(store.HasKey("title"));

    store.SetInt("gone", 3);
    store.DeleteKey("gone");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", -4), -4);
}

TEST(PreferenceStore, OtherKindReadsDefault) {
    TempFolder folder;
    PreferenceStore store(folder.Str());
    store.SetString("text", "5");  // a digit text is still a text
    store.SetInt("number", 7);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number", "dflt"), "dflt");

    // A set of the other kind replaces the value and its kind.
    store.SetString("number", "seven");
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_EQ(store.GetString("number", ""), "seven");
}

TEST(PreferenceStore, WriteLockedPastBusyTimeoutRaisesWithPath) {
    TempFolder folder;
    // The store opens before the lock is taken, so the failure falls on the write and not on the
    // constructor. The short timeout keeps the wait to about a tenth of a second.
    PreferenceStore store(folder.Str(), std::chrono::milliseconds(100));
    store.SetInt("level", 1);
    {
        ExclusiveLock lock(store.Path());
        try {
            store.SetInt("level", 2);
            FAIL() << "a locked write returned";
        } catch (const PreferenceStoreError& error) {
            EXPECT_EQ(error.Path(), folder.File("prefs.sqlite"));
            EXPECT_NE(std::string(error.what()).find(folder.File("prefs.sqlite")), std::string::npos);
            EXPECT_NE(error.Reason().find("locked"), std::string::npos) << error.Reason();
        }
    }
    // The lock went with its block. Reading 1 shows that the failed write left no trace, and the
    // next write shows that the same store object is still usable.
    EXPECT_EQ(store.GetInt("level", 0), 1);
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level", 0), 3);
}

TEST(PreferenceStore, FileLockedAtOpenRaisesAndIsNotTakenForDamage) {
    TempFolder folder;
    { PreferenceStore(folder.Str()).SetInt("level", 4); }
    LogCapture log;
    {
        // The database already exists and is valid here, so the lock is the sole reason for the
        // open to fail.
        ExclusiveLock lock(folder.File("prefs.sqlite"));
        EXPECT_THROW(PreferenceStore(folder.Str(), std::chrono::milliseconds(100)), PreferenceStoreError);
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(PreferenceStore(folder.Str()).GetInt("level", 0), 4);
    // The temporary stores are closed by now, so prefs.sqlite should be the one entry left.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);  // nothing moved aside
}

TEST(PreferenceStore, FolderThatCannotBeMadeRaisesWithPath) {
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // store tries to make a folder beneath it.
    std::ofstream(folder.File("occupied")) << "a file, not a folder";
    const std::string inside = folder.File("occupied") + "/data";
    try {
        PreferenceStore store(inside);
        FAIL() << "opened a store under a file";
    } catch (const PreferenceStoreError& error) {
        EXPECT_EQ(error.Path(), inside + "/prefs.sqlite");
    }
}

// Root ignores file modes, so the child gives up root before it touches the store.
namespace {

// Returns an empty string on success or when there is no root to drop, otherwise the text that the
// child reports. The group must change first: after setuid the process no longer has the right to
// change it.
std::string DropRootIfNeeded() {
    if (::geteuid() != 0) return {};
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return "cannot drop root";
    return {};
}

}  // namespace

TEST(PreferenceStore, ReadOnlyFileOrFolderRaisesOnWriteWithPath) {
    struct Case {
        const char* name;
        bool fileExists;
        mode_t fileMode;
        mode_t folderMode;
        bool openFails;  // with no file in a read-only folder there is nothing to open
    };
    const Case cases[] = {
        {"read-only file", true, 0444, 0777, false},
        {"read-only folder", true, 0666, 0555, false},
        {"read-only empty folder", false, 0, 0555, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child must still be able to pass through this folder once it is no longer root,
        // hence the mode set next.
        TempFolder base;
        ::chmod(base.Str().c_str(), 0755);
        const std::string folder = base.File("data");
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/prefs.sqlite";
        if (c.fileExists) {
            // The value is written and the temporary store closed while the modes still allow it;
            // they are tightened afterwards.
            PreferenceStore(folder).SetInt("level", 7);
            ::chmod(file.c_str(), c.fileMode);
        }
        ::chmod(folder.c_str(), c.folderMode);

        // The fork gives the child a copy of the captured variables, and the dropped user id stays
        // with the child, so the parent can restore the modes later.
        services_test::ChildResult child = services_test::RunInChild([&]() -> std::string {
            if (std::string failed = DropRootIfNeeded(); !failed.empty()) return failed;
            std::string report;
            try {
                PreferenceStore store(folder);
                // The report grows as steps succeed, so text added before the exception shows how
                // far the child got.
                report += "read " + std::to_string(store.GetInt("level", -1)) + "; ";
                store.SetInt("level", 8);
                return report + "wrote";
            } catch (const PreferenceStoreError& error) {
                return report + "threw " + error.Path() + " | " + error.what();
            }
        });
        ASSERT_TRUE(child.ExitedCleanly);
        // Just the start is compared, as the error's wording follows it. A read-only file, for
        // example, must give "read 7; threw " and then the file's path.
        const std::string expected = c.openFails ? "threw " + file : "read 7; threw " + file;
        EXPECT_EQ(child.Report.substr(0, expected.size()), expected) << child.Report;
        ::chmod(folder.c_str(), 0755);
        // The parent reopens the store to confirm that the refused 8 did not replace the 7.
        if (c.fileExists) {
            EXPECT_EQ(PreferenceStore(folder).GetInt("level", -1), 7);
        }
    }
}
