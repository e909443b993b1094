#include "platform/services/store_write_listener.h"

#include <gtest/gtest.h>

#include "platform/services/analytics_outbox.h"
#include "platform/services/preference_store.h"
#include "services_test_support.h"

using services_test::TempFolder;

namespace {

int heard = 0;
void Count() { ++heard; }

// Listens for the test's duration only: the listener is process-wide.
class Listening {
public:
    Listening() {
        heard = 0;
        platform::SetStoreWriteListener(Count);
    }
    ~Listening() { platform::SetStoreWriteListener(nullptr); }
};

}  // namespace

// The browser copies the store into IndexedDB on each notice: every write must give one, reads none.
TEST(StoreWriteListener, EveryCommittedWriteIsHeardAndNoRead) {
    TempFolder folder;
    platform::PreferenceStore store(folder.Str());
    platform::AnalyticsOutbox outbox(folder.Str());
    Listening listening;

    store.SetInt("level", 4);
    EXPECT_EQ(heard, 1) << "SetInt";
    store.SetString("name", "x");
    EXPECT_EQ(heard, 2) << "SetString";
    store.DeleteKey("name");
    EXPECT_EQ(heard, 3) << "DeleteKey";
    outbox.Append("GameStarted", "[\"1\"]");
    EXPECT_EQ(heard, 4) << "outbox Append";

    EXPECT_EQ(store.GetInt("level", 0), 4);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(outbox.Reports().size(), 1u);
    EXPECT_EQ(heard, 4) << "reads";
}
