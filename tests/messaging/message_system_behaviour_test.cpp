// Listening components in a running scene: what they register leaves the bus with them, and only
// that.
#include <gtest/gtest.h>

#include "messaging/event_manager.h"
#include "messaging/game_status.h"
#include "messaging/message_system_behaviour.h"
#include "messaging/message_system_events.h"
#include "platform/runtime/runtime.h"

namespace ballorder {
namespace {

// Registers as the game controller does when it comes to life.
class ControllerLike : public MessageSystemBehaviour {
public:
    int Replays = 0;
    int NextLevels = 0;
    // Binds the listeners to this very component. RegisterEvent also makes the component remember
    // the names, which is how its destruction can take the listeners off the bus without any code
    // here.
    void OnAwake() override {
        RegisterEvent(MessageSystemEvents::Game::Replay, EventListener(*this, &ControllerLike::Replay));
        RegisterEvent(MessageSystemEvents::Game::NextLevel, EventListener(*this, &ControllerLike::NextLevel));
    }
    void Replay(const EventMessage*) { ++Replays; }
    void NextLevel(const EventMessage*) { ++NextLevels; }
};

// Registers as the HUD does, and reads the envelope.
class HudLike : public MessageSystemBehaviour {
public:
    std::vector<GameStatus> Seen;
    void OnAwake() override {
        RegisterEvent(MessageSystemEvents::Game::ChangeGameStatus, EventListener(*this, &HudLike::ChangeGameStatus));
    }
    // Reads through the pointer unconditionally, so posts under this name have to carry a message.
    void ChangeGameStatus(const EventMessage* msg) { Seen.push_back(msg->GetParam<GameStatus>()); }
};

// Listens under a name of its own for the two-of-one-class case.
class Counter : public MessageSystemBehaviour {
public:
    static constexpr const char* cEvent = "Test.Counter";
    int Calls = 0;
    void OnAwake() override { RegisterEvent(cEvent, EventListener(*this, &Counter::Count)); }
    void Count(const EventMessage*) { ++Calls; }
};

class MessageSystemBehaviourTest : public ::testing::Test {
protected:
    // Must stay above scene, which is initialized from it: members are built in order of
    // declaration. The bus is not owned by the fixture and outlives every test, so a listener left
    // behind would be seen by later tests.
    platform::Runtime runtime;
    platform::Scene& scene = runtime.GetScene();
    EventManager& bus = EventManager::Instance();
};

TEST_F(MessageSystemBehaviourTest, DestroyingOneOfTwoComponentsRemovesOnlyItsListener) {
    auto& first = scene.CreateObject("First").AddComponent<Counter>();
    auto& second = scene.CreateObject("Second").AddComponent<Counter>();
    bus.Notify(Counter::cEvent);
    EXPECT_EQ(first.Calls, 1);
    EXPECT_EQ(second.Calls, 1);

    scene.Destroy(first.Object());
    // The frame lets the pending destruction take place, so the bus is inspected only after it.
    runtime.Frame(1.0f / 60);
    ASSERT_EQ(bus.Listeners(Counter::cEvent).size(), 1u);
    // Both components bind the same method of the same class. The count alone would not tell whose
    // listener is left, so this compares it with one bound to the second.
    EXPECT_TRUE(bus.Listeners(Counter::cEvent)[0] == EventListener(second, &Counter::Count));
    bus.Notify(Counter::cEvent);
    EXPECT_EQ(second.Calls, 2);

    scene.Destroy(second.Object());
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(bus.Listeners(Counter::cEvent).empty());
    EXPECT_NO_THROW(bus.Notify(Counter::cEvent));
}

TEST_F(MessageSystemBehaviourTest, TheControllersDestructionLeavesTheHudsListener) {
    auto& controller = scene.CreateObject("GameController").AddComponent<ControllerLike>();
    auto& hud = scene.CreateObject("HUD").AddComponent<HudLike>();
    bus.Notify(MessageSystemEvents::Game::Replay);
    bus.Notify(MessageSystemEvents::Game::NextLevel);
    EXPECT_EQ(controller.Replays, 1);
    EXPECT_EQ(controller.NextLevels, 1);

    scene.Destroy(controller.Object());
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(bus.Listeners(MessageSystemEvents::Game::Replay).empty());
    EXPECT_TRUE(bus.Listeners(MessageSystemEvents::Game::NextLevel).empty());
    // The controller's listeners are gone, but their names stay in the table with empty lists.
    EXPECT_TRUE(bus.HasEvent(MessageSystemEvents::Game::Replay));

    bus.Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(GameStatus::Win));
    EXPECT_EQ(hud.Seen, (std::vector<GameStatus>{GameStatus::Win}));
    scene.Destroy(hud.Object());
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(bus.Listeners(MessageSystemEvents::Game::ChangeGameStatus).empty());
}

TEST_F(MessageSystemBehaviourTest, UnregisterEventTakesTheListenerOffAndForgetsTheName) {
    auto& counter = scene.CreateObject("Counter").AddComponent<Counter>();
    // Does two things: it removes the listener from the bus, and it drops the name from what the
    // component cleans up on destruction. The second effect shows only further down.
    counter.UnregisterEvent(Counter::cEvent, EventListener(counter, &Counter::Count));
    bus.Notify(Counter::cEvent);
    EXPECT_EQ(counter.Calls, 0);

    // Registered again by someone else after the component forgot the name: its destruction
    // must not take that registration away.
    bus.Register(Counter::cEvent, EventListener(counter, &Counter::Count));
    scene.Destroy(counter.Object());
    runtime.Frame(1.0f / 60);
    // One listener left means the component did not clean up a name it had already given back. Had
    // it still remembered the name, the list would be empty here.
    EXPECT_EQ(bus.Listeners(Counter::cEvent).size(), 1u);
    // The stale listener's target is gone: a post calls nothing and does not touch freed memory.
    EXPECT_FALSE(bus.Listeners(Counter::cEvent)[0].IsTargetAlive());
    EXPECT_NO_THROW(bus.Notify(Counter::cEvent));
    // The bus is shared by the whole process, so the leftover has to go: the test above that
    // expects exactly one Counter listener would otherwise find two if it ran later.
    bus.Unregister(Counter::cEvent, bus.Listeners(Counter::cEvent)[0]);
}

TEST_F(MessageSystemBehaviourTest, ListenersLeaveWithTheSceneOnReloadAndNewOnesJoin) {
    // A scene reload frees the old components; the new ones register afresh.
    auto& old = scene.CreateObject("GameController").AddComponent<ControllerLike>();
    scene.DestroyAllButSurvivors();
    // Completes the destruction at once, without running a frame. From here on old refers to a
    // freed component and must not be read.
    scene.FlushDestroyed();
    (void)old;
    EXPECT_TRUE(bus.Listeners(MessageSystemEvents::Game::Replay).empty());

    auto& fresh = scene.CreateObject("GameController").AddComponent<ControllerLike>();
    bus.Notify(MessageSystemEvents::Game::Replay);
    // One call and one entry together show that the new component registered itself once and
    // nothing of the old one remained.
    EXPECT_EQ(fresh.Replays, 1);
    EXPECT_EQ(bus.Listeners(MessageSystemEvents::Game::Replay).size(), 1u);
}

TEST_F(MessageSystemBehaviourTest, ARuntimeShutdownLeavesNoListener) {
    {
        // The inner scope ends this runtime's life at the closing brace. Its destructor alone,
        // with no Destroy call and no frame, has to take the HUD's listener off the bus.
        platform::Runtime other;
        other.GetScene().CreateObject("HUD").AddComponent<HudLike>();
        EXPECT_EQ(bus.Listeners(MessageSystemEvents::Game::ChangeGameStatus).size(), 1u);
    }
    EXPECT_TRUE(bus.Listeners(MessageSystemEvents::Game::ChangeGameStatus).empty());
}

}  // namespace
}  // namespace ballorder
