// Puts the game into a runtime: every component type of the engine and the game, the engine
// modules (physics, animation) and the scene-file sections. Shared by the program and the tests.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/runtime.h"

namespace platform {
class PreferenceStore;
class AnalyticsOutbox;
class AnalyticsKit;
}  // namespace platform

namespace ballorder {

void RegisterComponentTypes(platform::ComponentRegistry& registry);
void InstallGame(platform::Runtime& runtime);

// The preference store and the analytics outbox of one data folder, attached to the game's
// process-wide data manager and analytics adapter for as long as this lives.
class GameServices {
public:
    // Throws the store's failure (naming the path) when the folder cannot hold a store.
    explicit GameServices(const std::string& dataFolder);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    platform::PreferenceStore& Store() { return *store; }
    platform::AnalyticsOutbox& Outbox() { return *outbox; }

private:
    std::shared_ptr<platform::PreferenceStore> store;
    std::shared_ptr<platform::AnalyticsOutbox> outbox;
    std::shared_ptr<platform::AnalyticsKit> kit;
};

}  // namespace ballorder
