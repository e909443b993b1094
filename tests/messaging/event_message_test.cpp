/*
 * Checks what an EventMessage gives back for the type a reader asks for. An empty envelope yields
 * that type's default, a stored value of a matching kind yields the value, and anything else
 * throws InvalidCastError. GameStatus and int32_t read as each other, while another width,
 * signedness or a float does not match. Pointers read as pointers to base classes, but keep their
 * constness and their owning or plain nature.
 */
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
    // The statuses count Playing 0, Fail 1, Win 2, so the integer 2 reads as Win. The empty
    // envelope gives Playing because that is the zero value.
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
    // An unsigned or floating value is as wide as int32_t here, yet still another kind: equal size
    // is not enough.
    EXPECT_THROW(EventMessage(2u).GetParam<GameStatus>(), InvalidCastError);
    EXPECT_THROW(EventMessage(2.0f).GetParam<int32_t>(), InvalidCastError);
}

// No read of an empty envelope throws, whatever type is asked for: it gives zero, an empty string
// or a null pointer.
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
    // Comparing shared pointers compares addresses, so this proves that the envelope hands back
    // the same int and not a copy holding 7.
    auto shared = std::make_shared<int>(7);
    EXPECT_EQ(EventMessage(shared).GetParam<std::shared_ptr<int>>(), shared);
}


// Value kinds: a number or enumeration reads as any number or enumeration of the same underlying
// 32-bit kind, either way round.
TEST(EventMessage, GetParamReadsAPlainIntegerFromAStatusAndBack) {
    EXPECT_EQ(EventMessage(GameStatus::Win).GetParam<int32_t>(), 2);
    EXPECT_EQ(EventMessage(GameStatus::Fail).GetParam<int32_t>(), 1);
    EXPECT_EQ(EventMessage(int32_t{-7}).GetParam<int32_t>(), -7);
    EXPECT_EQ(EventMessage(int32_t{2}).GetParam<GameStatus>(), GameStatus::Win);
    EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<int64_t>(), InvalidCastError);
    EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<uint32_t>(), InvalidCastError);
    EXPECT_THROW(EventMessage(GameStatus::Win).GetParam<float>(), InvalidCastError);
}

struct Shape {
    virtual ~Shape() = default;
    int Corners = 0;
};
struct Square : Shape {
    Square() { Corners = 4; }
};
// Has a virtual destructor like Shape but is no base of Square, so a read as Stranger must fail
// for want of inheritance.
struct Stranger {
    virtual ~Stranger() = default;
};

// Reference kinds: a pointer (owning or not) reads as a pointer to any class it derives from.
TEST(EventMessage, GetParamReadsAReferenceAsAnyClassItDerivesFrom) {
    auto square = std::make_shared<Square>();
    const EventMessage shared(square);
    const std::shared_ptr<Shape> asShape = shared.GetParam<std::shared_ptr<Shape>>();
    ASSERT_EQ(asShape.get(), static_cast<Shape*>(square.get()));
    EXPECT_EQ(asShape->Corners, 4);
    // The three owners are square, the envelope and asShape.
    EXPECT_EQ(square.use_count(), 3) << "the read shares ownership with the envelope";
    EXPECT_EQ(shared.GetParam<std::shared_ptr<const Shape>>().get(), square.get());
    EXPECT_THROW(shared.GetParam<std::shared_ptr<Stranger>>(), InvalidCastError);
    EXPECT_THROW(shared.GetParam<Shape*>(), InvalidCastError) << "an owning pointer is not a plain one";

    Square plain;
    const EventMessage pointer(&plain);
    EXPECT_EQ(pointer.GetParam<Shape*>(), static_cast<Shape*>(&plain));
    EXPECT_EQ(pointer.GetParam<const Shape*>(), &plain);
    EXPECT_THROW(pointer.GetParam<Stranger*>(), InvalidCastError);
    EXPECT_THROW(EventMessage(static_cast<const Square*>(&plain)).GetParam<Shape*>(), InvalidCastError)
        << "a read does not drop const";
    // A null pointer that was stored is not an empty envelope: it has a kind, and converting it to
    // the base gives null without throwing.
    EXPECT_EQ(EventMessage(static_cast<Square*>(nullptr)).GetParam<Shape*>(), nullptr);
}

}  // namespace
}  // namespace ballorder
