// A headless game scene made of the shipped Game scene's HUD, hint text and dialog templates (read
// from assets/scenes/Game.json itself), an event system and a stand-in for the level flow (the
// game controller's answer to "Game.Replay" and "Game.NextLevel"; the gameplay tests drive the
// real one), loaded as "Game" from a throw-away assets folder, with the data store on a throw-away preference store. Frames
// are 1/60 s of real time at the game's time scale of 1.5.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "kit/game_data_manager.h"
#include "messaging/event_manager.h"
#include "messaging/game_status.h"
#include "messaging/message_system_behaviour.h"
#include "messaging/message_system_events.h"
#include "platform/runtime/runtime.h"
#include "platform/render/text_mesh.h"
#include "platform/services/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "presentation/register_presentation_components.h"
#include "support/temp_assets.h"
#include "ui/register_ui_game_components.h"

namespace ballorder::testing {

// What the game controller does with the two level events: next level stores level + 1, both
// reload the scene.
class LevelFlowStandIn : public MessageSystemBehaviour {
public:
    void OnAwake() override {
        RegisterEvent(MessageSystemEvents::Game::Replay, EventListener(*this, &LevelFlowStandIn::Replay));
        RegisterEvent(MessageSystemEvents::Game::NextLevel, EventListener(*this, &LevelFlowStandIn::NextLevel));
    }
    void Replay(const EventMessage*) { Engine().LoadScene("Game"); }
    void NextLevel(const EventMessage*) {
        auto& data = GameDataManager::Instance();
        data.SetIntValue(GameDataManager::DataKey::NextLevel, data.GetIntValue(GameDataManager::DataKey::NextLevel) + 1);
        Engine().LoadScene("Game");
    }
};

// The user-interface part of the shipped scene: its HUD and hint text objects and the templates
// that are interface rectangles (the dialogs); the board, balls and cards stay out.
inline nlohmann::json ReadHudOfGameScene() {
    std::ifstream in(BALLORDER_GAME_SCENE);
    if (!in) throw std::runtime_error("cannot read " BALLORDER_GAME_SCENE);
    const nlohmann::json game = nlohmann::json::parse(in);
    nlohmann::json hud = {{"objects", nlohmann::json::array()}, {"templates", nlohmann::json::object()}};
    for (const auto& object : game.at("objects")) {
        const std::string name = object.at("name");
        if (name == "HUD" || name == "HintText") hud["objects"].push_back(object);
    }
    for (const auto& [name, description] : game.at("templates").items()) {
        for (const auto& component : description.value("components", nlohmann::json::array())) {
            if (component.at("type") == "RectTransform") hud["templates"][name] = description;
        }
    }
    if (hud["objects"].size() != 2) throw std::runtime_error(BALLORDER_GAME_SCENE " lacks the HUD or the hint text");
    return hud;
}

class HudScene {
public:
    static constexpr float cFrame = 1.0f / 60.0f;
    static constexpr float cTimeScale = 1.5f;

    // extraTemplates: more templates for the scene, next to the dialogs.
    explicit HudScene(const nlohmann::json& extraTemplates = nlohmann::json::object(),
                      std::function<void(platform::ComponentRegistry&)> registerMore = {}) {
        nlohmann::json scene = ReadHudOfGameScene();
        scene["objects"].push_back({{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}});
        scene["objects"].push_back({{"name", "GameController"}, {"components", {{{"type", "LevelFlowStandIn"}}}}});
        for (const auto& [name, description] : extraTemplates.items()) scene["templates"][name] = description;
        assets.WriteScene("Game", scene.dump(2));
        assets.WriteScene("Empty", R"({"objects": []})");

        runtime = std::make_unique<platform::Runtime>(
            platform::RuntimeOptions{.AssetsFolder = assets.Path(), .Seed = 1, .ScreenWidth = 540, .ScreenHeight = 960});
        runtime->GetScreen() = platform::Screen{540, 960};
        runtime->GetTime().SetTimeScale(cTimeScale);
        platform::RegisterUiComponents(runtime->Registry());
        platform::RegisterTextMesh(runtime->Registry());
        RegisterUiGameComponents(runtime->Registry());
        // The shipped HUD carries looks and sounds too.
        RegisterPresentationComponents(runtime->Registry());
        runtime->Registry().Register<LevelFlowStandIn>("LevelFlowStandIn");
        if (registerMore) registerMore(runtime->Registry());

        GameDataManager::Instance().AttachStore(std::make_shared<platform::PreferenceStore>(assets.Path() + "/data"));
    }
    ~HudScene() {
        runtime.reset();
        GameDataManager::Instance().AttachStore(nullptr);
    }

    void StoreLevel(int32_t level) { GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::NextLevel, level); }
    int32_t StoredLevel() const { return GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel); }

    // Loads "Game" and runs its first frame.
    void Start() {
        runtime->LoadSceneNow("Game");
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(cFrame);
    }
    // Steps until at least `seconds` of game time have passed since `since`.
    void StepUntil(double since, double seconds) {
        while (GameTime() - since < seconds - 1e-9) Step();
    }
    double GameTime() const { return runtime->GetTime().GameTime(); }

    void PostStatus(const EventMessage* msg) { EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, msg); }
    void PostWin() {
        EventMessage win(GameStatus::Win);
        PostStatus(&win);
    }

    platform::Runtime& Engine() { return *runtime; }
    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* found = runtime->GetScene().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    std::string Title() { return Find("/HUD/LevelTitle").GetComponent<platform::Label>()->text; }
    platform::SceneObject& FinishDialogObject() { return Find("/HUD/FinishDialog"); }

private:
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace ballorder::testing
