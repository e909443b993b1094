// The animation-event relay, reached as the animation controller reaches it: by method name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/ani_event.h"
#include "kit/register_kit_components.h"
#include "platform/runtime/runtime.h"

namespace ballorder {
namespace {

class AniEventTest : public ::testing::Test {
protected:
    // The lookup by name in Fire depends on this registration.
    void SetUp() override { RegisterKitComponents(runtime.Registry()); }
    void Fire(const std::string& method) { runtime.Registry().FindMethod("AniEvent", method)(relay); }

    platform::Runtime runtime;
    // Initialised from runtime, so it has to be declared after it.
    AniEvent& relay = runtime.GetScene().CreateObject("Pointer").AddComponent<AniEvent>();
};

TEST_F(AniEventTest, EachCallbackFiresOnceAtItsOwnEvent) {
    int begins = 0, ends = 0;
    relay.OnAniBegin = [&] { ++begins; };
    relay.OnAniEnd = [&] { ++ends; };
    Fire("AniEnd");
    Fire("AniEnd");
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ends, 1);
    // The relay empties the slot once the callback has run, so the second AniEnd above found
    // nothing to call.
    EXPECT_FALSE(relay.OnAniEnd);
    Fire("AniBegin");
    Fire("AniBegin");
    EXPECT_EQ(begins, 1);
}

TEST_F(AniEventTest, AnEventWithoutACallbackDoesNothing) {
    EXPECT_NO_THROW(Fire("AniEnd"));
    EXPECT_NO_THROW(Fire("AniBegin"));
}

// The slot is cleared after the callback returns, which also wipes whatever the callback stored
// there. The second event therefore calls neither function.
TEST_F(AniEventTest, ACallbackThatReassignsItselfLosesTheAssignment) {
    int first = 0, second = 0;
    relay.OnAniEnd = [&] {
        ++first;
        relay.OnAniEnd = [&] { ++second; };
    };
    Fire("AniEnd");
    Fire("AniEnd");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// The exception leaves the relay before the slot is cleared, so the same callback runs again at
// the next event and calls reaches 2.
TEST_F(AniEventTest, AFailingCallbackStaysSetAndItsFailurePasses) {
    int calls = 0;
    relay.OnAniBegin = [&] {
        ++calls;
        throw std::runtime_error("clip failed");
    };
    EXPECT_THROW(Fire("AniBegin"), std::runtime_error);
    EXPECT_TRUE(relay.OnAniBegin);
    EXPECT_THROW(Fire("AniBegin"), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ballorder
