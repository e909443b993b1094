#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "messaging/event_message.h"
#include "messaging/game_status.h"

namespace ballorder {
namespace {

TEST(EventMessage, GetParamReadsAStatusFromAStatusOrAPlainInteger) {
    struct Case {
        const char* Label;
        EventMessage Message;
        GameStatus Expected;
    };
    const Case cases[] = {
        {"empty", EventMessage(), GameStatus::Playing},
        {"Win", EventMessage(GameStatus::Win), GameStatus::Win},
        {"Fail", EventMessage(GameStatus::Fail), GameStatus::Fail},
        {"integer 2", EventMessage(int32_t{2}), GameStatus::Win},
        {"integer 0", EventMessage(int32_t{0}), GameStatus::Playing},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Message.GetParam<GameStatus>(), c.Expected) << c.Label;
}

TEST(EventMessage, GetParamOfAnotherKindRaisesAnInvalidCast) {
    const EventMessage text(std::string("Win"));
    EXPECT_THROW(text.GetParam<GameStatus>(), InvalidCastError);
    // The failure is a std::bad_cast for callers that catch the standard type.
    EXPECT_THROW(text.GetParam<GameStatus>(), std::bad_cast);
    // Integers of another width are another kind.
    EXPECT_THROW(EventMessage(int64_t{2}).GetParam<GameStatus>(), InvalidCastError);
    EXPECT_THROW(EventMessage(2u).GetParam<GameStatus>(), InvalidCastError);
    EXPECT_THROW(EventMessage(2.0f).GetParam<int32_t>(), InvalidCastError);
}

TEST(EventMessage, GetParamOfAnEmptyEnvelopeIsTheDefault) {
    const EventMessage empty;
    EXPECT_EQ(empty.GetParam<int32_t>(), 0);
    EXPECT_EQ(empty.GetParam<std::string>(), "");
    EXPECT_EQ(empty.GetParam<std::shared_ptr<int>>(), nullptr);
}

TEST(EventMessage, GetParamReturnsTheStoredValue) {
    EXPECT_EQ(EventMessage(std::string("hello")).GetParam<std::string>(), "hello");
    EXPECT_EQ(EventMessage("literal").GetParam<std::string>(), "literal");
    EXPECT_THROW(EventMessage("Win").GetParam<GameStatus>(), InvalidCastError);
    auto shared = std::make_shared<int>(7);
    EXPECT_EQ(EventMessage(shared).GetParam<std::shared_ptr<int>>(), shared);
}

}  // namespace
}  // namespace ballorder
