// The data store over a real preference store in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/core/log.h"

#include "kit/game_data_manager.h"
#include "support/temp_folder.h"
#include "messaging/invalid_cast_error.h"
#include "platform/services/preference_store.h"

namespace ballorder {
namespace {

using Key = GameDataManager::DataKey;

// Checks how GameDataManager answers a read from three sources: the attached PreferenceStore, the
// defaults table given to Init, and the caller's default or the type's zero value. The manager is
// a process-wide instance, so each fixture attaches a store on its own folder and puts the shared
// state back afterwards. Later tests use LockedStore to hold the database from a second connection
// and ImpatientStore to collect the errors logged while the store refuses reads or writes.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { data.AttachStore(store); }
    // Some tests swap the defaults table or detach the store. The instance outlives the fixture,
    // so without this reset the next test would start from their state.
    void TearDown() override {
        data.AttachStore(nullptr);
        data.Init(Key::Defaults());
    }

    // Declared before the store so that it is destroyed after it: the fixture lets go of the store
    // before the folder goes.
    testsupport::TempFolder folder;
    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>(folder.Str());
    GameDataManager& data = GameDataManager::Instance();
};

TEST_F(GameDataManagerTest, TheDefaultsTableAnswersAFreshInstallWithoutWriting) {
    EXPECT_EQ(std::string(Key::NextLevel), "GameDataManager.NextLevel");
    EXPECT_EQ(std::string(Key::DiamondCount), "GameDataManager.DiamondCount");
    ASSERT_EQ(Key::Defaults()->size(), 2u);
    EXPECT_EQ(Key::Defaults()->at(Key::NextLevel), GameDataManager::DefaultValue(int32_t{1}));
    EXPECT_EQ(Key::Defaults()->at(Key::DiamondCount), GameDataManager::DefaultValue(int32_t{0}));

    EXPECT_EQ(data.GetIntValue(Key::NextLevel), 1);
    EXPECT_EQ(data.GetIntValue(Key::DiamondCount), 0);
    // The reads above returned defaults; a default must not turn into a stored value merely by
    // being read.
    EXPECT_FALSE(store->HasKey(Key::NextLevel));
    EXPECT_FALSE(store->HasKey(Key::DiamondCount));
}

TEST_F(GameDataManagerTest, TheInstanceUsesDataKeysTableItself) {
    // Not a copy: an entry added to DataKey's table is seen by the store.
    Key::Defaults()->emplace("Test.Shared", int32_t{42});
    EXPECT_EQ(data.GetIntValue("Test.Shared"), 42);
    // TearDown hands this same table back to the instance, so an entry left in it would leak into
    // later tests.
    Key::Defaults()->erase("Test.Shared");
    EXPECT_EQ(data.GetIntValue("Test.Shared"), 0);
}

TEST_F(GameDataManagerTest, AStoredValueWinsOverEveryDefault) {
    data.SetIntValue(Key::NextLevel, 5);
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), 5);
    // Neither the table's 1 nor the argument's 9 replaces the stored 5.
    EXPECT_EQ(data.GetIntValue(Key::NextLevel, 9), 5);
    data.SetStringValue("Test.Name", "Ada");
    EXPECT_EQ(data.GetStringValue("Test.Name"), "Ada");
    EXPECT_EQ(data.GetStringValue("Test.Name", "Bob"), "Ada");

    // And it persists: a new store on the same folder reads it back.
    data.AttachStore(std::make_shared<platform::PreferenceStore>(folder.Str()));
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), 5);
}

TEST_F(GameDataManagerTest, KeysInNeitherStoreNorTableReadAsTheFallbacks) {
    EXPECT_EQ(data.GetIntValue("Test.Missing"), 0);
    EXPECT_EQ(data.GetStringValue("Test.Missing"), "");
    EXPECT_FALSE(data.GetBoolValue("Test.Missing"));
    EXPECT_EQ(data.GetIntValue("Test.Missing", -7), -7);
    EXPECT_EQ(data.GetStringValue("Test.Missing", "x"), "x");
    // A missing flag with default true reads true: 1 is what the store is asked with.
    EXPECT_TRUE(data.GetBoolValue("Test.Missing", true));
    EXPECT_FALSE(store->HasKey("Test.Missing"));
}

TEST_F(GameDataManagerTest, FlagsAreTrueOnlyForAStoredOne) {
    data.SetBoolValue("Test.Flag", true);
    // Flags are stored as integers. The -100 default tells a missing key apart from a stored 0 or
    // 1.
    EXPECT_EQ(store->GetInt("Test.Flag", -100), 1);
    EXPECT_TRUE(data.GetBoolValue("Test.Flag"));
    data.SetBoolValue("Test.Flag", false);
    EXPECT_EQ(store->GetInt("Test.Flag", -100), 0);

    struct Case {
        int32_t Stored;
        bool Expected;
    };
    // Only exactly 1 reads as true; 2 and -1 are false, unlike a C++ conversion to bool. The
    // default of true does not rescue them, because it applies to a missing key.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        data.SetIntValue("Test.Flag", c.Stored);
        EXPECT_EQ(data.GetBoolValue("Test.Flag"), c.Expected) << c.Stored;
        EXPECT_EQ(data.GetBoolValue("Test.Flag", true), c.Expected) << c.Stored;
    }
}

TEST_F(GameDataManagerTest, InitWithAPartialTableOrNoneUsesTheFallbacks) {
    auto partial = std::make_shared<GameDataManager::DefaultsTable>(GameDataManager::DefaultsTable{
        {"Test.Level", int32_t{3}}, {"Test.Sound", true}, {"Test.Name", std::string("guest")}});
    // Init replaces the table rather than merging into it: NextLevel, 1 in DataKey's table, now
    // falls through to 0.
    data.Init(partial);
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), 0);
    EXPECT_EQ(data.GetIntValue("Test.Level"), 3);
    EXPECT_TRUE(data.GetBoolValue("Test.Sound"));
    EXPECT_EQ(data.GetStringValue("Test.Name"), "guest");

    // A null table is accepted and behaves as an empty one.
    data.Init(nullptr);
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), 0);
    EXPECT_EQ(data.GetIntValue("Test.Level"), 0);
    EXPECT_FALSE(data.GetBoolValue("Test.Sound"));
    EXPECT_EQ(data.GetStringValue("Test.Name"), "");
}

TEST_F(GameDataManagerTest, ADefaultOfTheWrongKindRaisesAnInvalidCast) {
    data.Init(std::make_shared<GameDataManager::DefaultsTable>(GameDataManager::DefaultsTable{
        {"Test.Text", std::string("five")}, {"Test.Int", int32_t{1}}, {"Test.Flag", true},
        {"Test.Nothing", std::monostate{}}}));
    EXPECT_THROW(data.GetIntValue("Test.Text"), InvalidCastError);
    // The kinds are matched strictly, with no conversion: an integer 1 is not a flag, and a flag
    // is not text.
    EXPECT_THROW(data.GetBoolValue("Test.Int"), InvalidCastError);
    EXPECT_THROW(data.GetStringValue("Test.Flag"), InvalidCastError);
    EXPECT_THROW(data.GetIntValue("Test.Nothing"), InvalidCastError);
    // An entry that holds nothing passes no default to a text read.
    EXPECT_EQ(data.GetStringValue("Test.Nothing"), "");
    // Raised even when the store holds a value: the default is looked up first.
    data.SetIntValue("Test.Text", 5);
    // EXPECT_THROW also accepts derived types, so this checks that the error can be caught as
    // std::bad_cast.
    EXPECT_THROW(data.GetIntValue("Test.Text"), std::bad_cast);
    // The two-argument getter takes no default from the table.
    EXPECT_EQ(data.GetIntValue("Test.Text", 0), 5);
}

TEST_F(GameDataManagerTest, WithoutAStoreEveryOperationFailsLoudly) {
    data.AttachStore(nullptr);
    // NextLevel has a default of 1 in the table, yet the read throws: the defaults do not stand in
    // for a store that is not attached.
    EXPECT_THROW(data.GetIntValue(Key::NextLevel), std::logic_error);
    EXPECT_THROW(data.SetIntValue(Key::NextLevel, 2), std::logic_error);
}

}  // namespace
}  // namespace ballorder

namespace ballorder {
namespace {

// Another process holding the database locked past the store's patience: the store refuses.
class LockedStore {
public:
    // Opens a connection of its own and takes the lock at once. The outcome is kept in locked,
    // which tests must assert first; without the lock the store would simply accept the calls.
    explicit LockedStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockedStore() { Release(); }
    void Release() {
        if (db) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // Cleared so that the destructor does nothing after an explicit Release.
            db = nullptr;
        }
    }
    bool locked = false;

private:
    sqlite3* db = nullptr;
};

// The instance on a store of its own with little patience for locks, and the errors it logs.
struct ImpatientStore {
    ImpatientStore() {
        data.AttachStore(store);
        // The sink captures this, so the destructor has to remove it before errors is destroyed.
        // Only Error lines are kept, which lets the tests count them without other log output
        // getting in the way.
        platform::EngineLog::SetSink([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~ImpatientStore() {
        platform::EngineLog::SetSink({});
        data.AttachStore(nullptr);
    }
    testsupport::TempFolder folder;
    // Waits at most 50 ms for a lock, which keeps the refused calls below short.
    std::shared_ptr<platform::PreferenceStore> store =
        std::make_shared<platform::PreferenceStore>(folder.Str(), std::chrono::milliseconds(50));
    GameDataManager& data = GameDataManager::Instance();
    std::vector<std::string> errors;
};

TEST(GameDataManagerRefusedWrites, AreKeptForTheRunLoggedOnceAndLeaveTheStoreAlone) {
    ImpatientStore fixture;
    // Binds the members in declaration order, so adding, removing or reordering a member of
    // ImpatientStore means changing this line too.
    auto& [folder, store, data, errors] = fixture;

    data.SetIntValue(GameDataManager::DataKey::NextLevel, 5);
    {
        LockedStore lock(store->Path());
        ASSERT_TRUE(lock.locked);
        EXPECT_NO_THROW(data.SetIntValue(GameDataManager::DataKey::NextLevel, 6));
        EXPECT_NO_THROW(data.SetStringValue("Test.Name", "ada"));
        EXPECT_NO_THROW(data.SetBoolValue("Test.Flag", true));
        // The store still holds 5; the refused 6 is answered from what the manager keeps for the
        // run.
        EXPECT_EQ(data.GetIntValue(GameDataManager::DataKey::NextLevel), 6);
        EXPECT_EQ(data.GetStringValue("Test.Name", ""), "ada");
        EXPECT_TRUE(data.GetBoolValue("Test.Flag", false));
        EXPECT_EQ(data.GetIntValue("Test.Name", -1), -1) << "the other kind reads the default";
        // Three refused writes, and the reads after them, produce a single line.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(store->Path()), std::string::npos) << errors[0];
    }
    // Opened once the lock is gone. It reads 5, so the refused 6 was not written when the lock was
    // released.
    platform::PreferenceStore reopened(folder.Str());
    EXPECT_EQ(reopened.GetInt(GameDataManager::DataKey::NextLevel, -1), 5) << "what was stored is not lost";

    data.SetIntValue(GameDataManager::DataKey::NextLevel, 7);
    EXPECT_EQ(reopened.GetInt(GameDataManager::DataKey::NextLevel, -1), 7) << "writes reach the store again";
    EXPECT_EQ(data.GetIntValue(GameDataManager::DataKey::NextLevel), 7);
}

}  // namespace
}  // namespace ballorder

namespace ballorder {
namespace {

// A store that cannot be read mid-run (here: held locked by another process past its patience)
// answers what the run already saw, so the stored level does not fall back to 1.
TEST(GameDataManagerUnreadableStore, AnswersWhatTheRunSawAndLogsOnce) {
    ImpatientStore fixture;
    auto& [folder, store, data, errors] = fixture;

    // Written straight to the store, past the manager, so the two reads below are what let the
    // manager see these values.
    store->SetInt(GameDataManager::DataKey::NextLevel, 8);
    store->SetString("Test.Name", "ada");
    ASSERT_EQ(data.GetIntValue(GameDataManager::DataKey::NextLevel), 8);
    ASSERT_EQ(data.GetStringValue("Test.Name", ""), "ada");
    // Not read before the lock, so the 3 expected under it shows that writes are remembered as
    // well as reads.
    data.SetIntValue("Test.Written", 3);
    {
        LockedStore lock(store->Path());
        ASSERT_TRUE(lock.locked);
        EXPECT_EQ(data.GetIntValue(GameDataManager::DataKey::NextLevel), 8);
        EXPECT_EQ(data.GetStringValue("Test.Name", ""), "ada");
        EXPECT_EQ(data.GetIntValue("Test.Written", 0), 3);
        // Nothing was seen for this key, so the caller's default is all that is left.
        EXPECT_EQ(data.GetIntValue("Test.NeverSeen", 9), 9);
        EXPECT_EQ(data.GetIntValue("Test.Name", -1), -1) << "the other kind reads the default";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(store->Path()), std::string::npos) << errors[0];
    }
    EXPECT_EQ(data.GetIntValue(GameDataManager::DataKey::NextLevel), 8);
}

}  // namespace
}  // namespace ballorder
