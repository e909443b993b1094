// The bus's table: order of delivery, re-registration, removal by equality and failures. The bus
// is process-wide, so every test posts under names of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "messaging/event_manager.h"
#include "messaging/game_status.h"
#include "messaging/message_system_events.h"
#include "recording_listener.h"

namespace ballorder {
namespace {

using messagingtest::CallLog;
using messagingtest::Recorder;

// Builds a bus name from the running test, such as "Test.NamesMatchExactlyAndCaseSensitively",
// plus the suffix. It reads GoogleTest's current test info, which is null outside a running test,
// so call it only from a test's body.
std::string NameOfThisTest(const std::string& suffix = "") {
    return std::string("Test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

// Registering A, B and then A again must give B, A. Ignoring the repeat would leave A, B, and
// appending without removing the old entry would give A, B, A.
TEST(EventManager, ReRegisteringMovesTheListenerToTheEnd) {
    CallLog log;
    Recorder a("A", log), b("B", log);
    const std::string name = NameOfThisTest();
    EventManager& bus = EventManager::Instance();
    bus.Register(name, EventListener(a, &Recorder::OnEvent));
    bus.Register(name, EventListener(b, &Recorder::OnEvent));
    bus.Register(name, EventListener(a, &Recorder::OnEvent));
    bus.Notify(name);
    EXPECT_EQ(log, (CallLog{"B", "A"}));
}

TEST(EventManager, TwoHoldersOfTheSameMethodAndObjectAreOneListener) {
    CallLog log;
    Recorder a("A", log);
    const std::string name = NameOfThisTest();
    EventListener first(a, &Recorder::OnEvent);
    EventListener second(a, &Recorder::OnEvent);
    EventManager::Instance().Register(name, first);
    EventManager::Instance().Register(name, second);
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"A"}));

    // Removal goes by equality too: a third, fresh holder takes the listener off.
    EventManager::Instance().Unregister(name, EventListener(a, &Recorder::OnEvent));
    log.clear();
    EventManager::Instance().Notify(name);
    EXPECT_TRUE(log.empty());
}

// Both recorders carry the name "A", so only their identity tells them apart: equality must look
// at the object's address, not at its contents.
TEST(EventManager, ListenerEqualityNeedsTheSameMethodOfTheSameObject) {
    CallLog log;
    Recorder a("A", log), otherA("A", log);
    EXPECT_EQ(EventListener(a, &Recorder::OnEvent), EventListener(a, &Recorder::OnEvent));
    EXPECT_FALSE(EventListener(a, &Recorder::OnEvent) == EventListener(a, &Recorder::OnOther));
    EXPECT_FALSE(EventListener(a, &Recorder::OnEvent) == EventListener(otherA, &Recorder::OnEvent));
}

// A listening base that is not the object's first part, so the object and the base part have
// different addresses.
struct Padding {
    virtual ~Padding() = default;
    int Unused = 0;
};
struct ListeningBase {
    virtual ~ListeningBase() = default;
    void OnEvent(const EventMessage*) { ++Calls; }
    int Calls = 0;
};
// Padding has to stay the first base. With ListeningBase in front, the object and its base part
// could share one address, and the equality checks below would pass even for a comparison of raw,
// unadjusted addresses.
struct ListeningObject : Padding, ListeningBase {};

TEST(EventManager, ListenersAreEqualWhateverClassTheObjectWasBoundThrough) {
    const std::string name = NameOfThisTest();
    ListeningObject object;
    ListeningBase& asBase = object;
    // The left side binds a ListeningObject and the right side a ListeningBase, whose addresses
    // differ. They are equal only if the listener reduces both to the same object before
    // comparing.
    EXPECT_EQ(EventListener(object, &ListeningBase::OnEvent), EventListener(asBase, &ListeningBase::OnEvent));
    EXPECT_EQ(EventListener(object, &ListeningObject::OnEvent), EventListener(asBase, &ListeningBase::OnEvent));

    // Registered through the derived class, moved to the end and removed through the base.
    EventManager::Instance().Register(name, EventListener(object, &ListeningBase::OnEvent));
    // Counts as the same listener, so it replaces the entry made through the derived class. That
    // leaves one entry for the post to call and for the single Unregister to remove.
    EventManager::Instance().Register(name, EventListener(asBase, &ListeningBase::OnEvent));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(object.Calls, 1) << "registered twice through two classes, called once";
    EventManager::Instance().Unregister(name, EventListener(asBase, &ListeningBase::OnEvent));
    EXPECT_TRUE(EventManager::Instance().Listeners(name).empty());
    EventManager::Instance().Notify(name);
    EXPECT_EQ(object.Calls, 1);

    // A second whole object with the same method must still differ, so the match across classes
    // cannot come from ignoring the object.
    ListeningObject other;
    EXPECT_FALSE(EventListener(object, &ListeningBase::OnEvent) == EventListener(other, &ListeningBase::OnEvent));
}

// Two recorders bound to the same method are separate entries. Taking A off by equality must leave
// B's entry in place, so the post logs only B.
TEST(EventManager, DistinctObjectsOfOneClassAreBothCalled) {
    CallLog log;
    Recorder a("A", log), b("B", log);
    const std::string name = NameOfThisTest();
    EventManager::Instance().Register(name, EventListener(a, &Recorder::OnEvent));
    EventManager::Instance().Register(name, EventListener(b, &Recorder::OnEvent));
    EventManager::Instance().Unregister(name, EventListener(a, &Recorder::OnEvent));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"B"}));
}

// The recorder adds "(msg)" when its pointer is not null. The first post carries a message and the
// second none, so each listener logs once with the suffix and once without, in order of
// registration within each post.
TEST(EventManager, EveryListenerGetsTheSameEnvelopeOrNone) {
    CallLog log;
    Recorder a("A", log), b("B", log);
    const std::string name = NameOfThisTest();
    EventManager::Instance().Register(name, EventListener(a, &Recorder::OnEvent));
    EventManager::Instance().Register(name, EventListener(b, &Recorder::OnEvent));
    EventManager::Instance().Notify(name, EventMessage(GameStatus::Win));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"A(msg)", "B(msg)", "A", "B"}));
}

// Fail writes its log line before it throws, so "A.fail" proves that A was reached. B's absence
// shows that the exception ended the delivery, and the poster sees the original
// std::runtime_error.
TEST(EventManager, AFailingListenerStopsTheDeliveryAndReachesThePoster) {
    CallLog log;
    Recorder a("A", log), b("B", log);
    const std::string name = NameOfThisTest();
    EventManager::Instance().Register(name, EventListener(a, &Recorder::Fail));
    EventManager::Instance().Register(name, EventListener(b, &Recorder::OnEvent));
    EXPECT_THROW(EventManager::Instance().Notify(name), std::runtime_error);
    EXPECT_EQ(log, (CallLog{"A.fail"}));
}

// Registers a further listener under the same name while the post is being delivered.
struct Recruiter {
    std::string name;
    Recorder& recruit;
    int calls = 0;
    // Registers the same recruit on each call. Since an equal listener is moved and not
    // duplicated, a second call leaves one entry for it, not two.
    void OnEvent(const EventMessage*) {
        ++calls;
        EventManager::Instance().Register(name, EventListener(recruit, &Recorder::OnEvent));
    }
};

TEST(EventManager, AListenerAddedDuringADeliveryWaitsForTheNextPost) {
    CallLog log;
    Recorder late("Late", log);
    const std::string name = NameOfThisTest();
    Recruiter recruiter{name, late};
    EventManager::Instance().Register(name, EventListener(recruiter, &Recruiter::OnEvent));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(recruiter.calls, 1);
    EXPECT_TRUE(log.empty());

    // The recruit is now in the list when the post starts. The recruiter runs first and moves it
    // to the end again, yet it is called exactly once in this delivery.
    EventManager::Instance().Notify(name);
    EXPECT_EQ(recruiter.calls, 2);
    EXPECT_EQ(log, (CallLog{"Late"}));
}

// Takes a later listener off while the post is being delivered: the snapshot still calls it.
struct Remover {
    std::string name;
    EventListener victim;
    // Removal goes by equality, so the holder kept here needs only the same object and method as
    // the registered one.
    void OnEvent(const EventMessage*) { EventManager::Instance().Unregister(name, victim); }
};

TEST(EventManager, AListenerRemovedDuringADeliveryIsStillCalledInIt) {
    CallLog log;
    Recorder victim("Victim", log);
    const std::string name = NameOfThisTest();
    Remover remover{name, EventListener(victim, &Recorder::OnEvent)};
    EventManager::Instance().Register(name, EventListener(remover, &Remover::OnEvent));
    EventManager::Instance().Register(name, EventListener(victim, &Recorder::OnEvent));
    EventManager::Instance().Notify(name);
    // The first post calls the victim from its snapshot although the remover has already taken it
    // off. This second post finds it gone, so the log keeps a single "Victim"; the remover's
    // repeated Unregister has no effect.
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"Victim"}));
}

// HasEvent tells whether the name is in the table, not whether anyone listens. Removing the last
// listener leaves the name with an empty list, which can be posted to and registered under again.
TEST(EventManager, AnEmptiedNameStaysAndWorksAsFresh) {
    CallLog log;
    Recorder a("A", log), b("B", log);
    const std::string name = NameOfThisTest();
    EventManager::Instance().Register(name, EventListener(a, &Recorder::OnEvent));
    EventManager::Instance().Unregister(name, EventListener(a, &Recorder::OnEvent));
    EXPECT_TRUE(EventManager::Instance().HasEvent(name));
    EXPECT_TRUE(EventManager::Instance().Listeners(name).empty());
    EventManager::Instance().Notify(name);
    EXPECT_TRUE(log.empty());

    EventManager::Instance().Register(name, EventListener(b, &Recorder::OnEvent));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"B"}));
}

TEST(EventManager, UnknownNamesAndListenersAreIgnored) {
    CallLog log;
    Recorder a("A", log), stranger("S", log);
    const std::string name = NameOfThisTest();
    EXPECT_NO_THROW(EventManager::Instance().Notify(MessageSystemEvents::UI::AddDialog));
    // Unregistering under an unknown name must not create an entry for it as a side effect, which
    // the HasEvent check after it confirms.
    EXPECT_NO_THROW(EventManager::Instance().Unregister(NameOfThisTest(".never"), EventListener(a, &Recorder::OnEvent)));
    EXPECT_FALSE(EventManager::Instance().HasEvent(NameOfThisTest(".never")));

    EventManager::Instance().Register(name, EventListener(a, &Recorder::OnEvent));
    // The name is known but this listener was never registered under it, so A's entry has to
    // survive the removal.
    EventManager::Instance().Unregister(name, EventListener(stranger, &Recorder::OnEvent));
    EventManager::Instance().Notify(name);
    EXPECT_EQ(log, (CallLog{"A"}));
}

TEST(EventManager, NamesMatchExactlyAndCaseSensitively) {
    CallLog log;
    Recorder a("A", log);
    const std::string name = NameOfThisTest();
    EventManager::Instance().Register(name, EventListener(a, &Recorder::OnEvent));
    EventManager::Instance().Notify(NameOfThisTest(" "));
    std::string upper = name;
    // The cast is needed because std::toupper is undefined for negative char values other than
    // EOF.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EventManager::Instance().Notify(upper);
    EXPECT_TRUE(log.empty());
}

TEST(MessageSystemEvents, NamesAreTheGroupADotAndTheConstant) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {MessageSystemEvents::Game::NextLevel, "Game.NextLevel"},
        {MessageSystemEvents::Game::Replay, "Game.Replay"},
        {MessageSystemEvents::Game::ChangeGameStatus, "Game.ChangeGameStatus"},
        {MessageSystemEvents::Game::MakeCameraFollowObj, "Game.MakeCameraFollowObj"},
        {MessageSystemEvents::Game::SetFieldOfViewOffset, "Game.SetFieldOfViewOffset"},
        {MessageSystemEvents::UI::AddDialog, "UI.AddDialog"},
        {MessageSystemEvents::UI::RemoveDialog, "UI.RemoveDialog"},
        {MessageSystemEvents::UI::OnFirstTouchDown, "UI.OnFirstTouchDown"},
    };
    // Both halves of a pair are std::string, so this compares the text and not the address of a
    // literal.
    for (const auto& [constant, text] : cases) EXPECT_EQ(constant, text);
}

}  // namespace
}  // namespace ballorder
