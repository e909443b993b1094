// The shipped scene "Game", run headless with a fixed dt of 1/60 s and a seed, over a preference
// store and an analytics outbox in a throw-away folder. Touches go through the input snapshot at
// the screen pixel the main camera shows a point at, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_install.h"
#include "gameplay/ball_res_manage.h"
#include "gameplay/game_controller.h"
#include "gameplay/tap_layers.h"
#include "kit/game_data_manager.h"
#include "messaging/event_manager.h"
#include "messaging/message_system_events.h"
#include "platform/runtime/runtime.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/analytics_outbox.h"
#include "platform/services/preference_store.h"
#include "support/temp_folder.h"

namespace gameplaytest {

using ballorder::Ball;
using ballorder::Card;
using ballorder::GameController;
using platform::Vec3;

inline std::string SourceAssets() {
    const char* fromCtest = std::getenv("BALLORDER_ASSETS");
    return fromCtest ? fromCtest : BALLORDER_TEST_ASSETS;
}

// Records every post of one event name with the status it carried.
class StatusRecorder {
public:
    explicit StatusRecorder(const std::string& eventName) : eventName(eventName) {
        ballorder::EventManager::Instance().Register(eventName, ballorder::EventListener(*this, &StatusRecorder::OnEvent));
    }
    ~StatusRecorder() {
        ballorder::EventManager::Instance().Unregister(eventName, ballorder::EventListener(*this, &StatusRecorder::OnEvent));
    }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

    void OnEvent(const ballorder::EventMessage* msg) {
        Statuses.push_back(msg ? msg->GetParam<ballorder::GameStatus>() : ballorder::GameStatus::Playing);
        if (AtEachPost) AtEachPost();
    }
    std::vector<ballorder::GameStatus> Statuses;
    std::function<void()> AtEachPost;  // looks at the game while the post is delivered

private:
    std::string eventName;
};

struct ScreenSize {
    int Width;
    int Height;
    friend void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.Width << "x" << s.Height; }
};

// The phone screens the camera fit serves: 9:16, 9:19.5, 9:20, 3:4 and a small 9:16.
inline const std::vector<ScreenSize> PhoneScreens = {{1080, 1920}, {1080, 2340}, {1080, 2400}, {1536, 2048}, {720, 1280}};

struct SceneOptions {
    int32_t StoredLevel = 0;  // 0 stands for "nothing stored" only when Fresh is set
    bool Fresh = false;
    int Width = 1080;
    int Height = 1920;
    uint64_t Seed = 7;
    std::string Assets{};      // empty: the source tree's
    std::string DataFolder{};  // empty: a throw-away one of its own
};

class GameScene {
public:
    static constexpr float Dt = 1.0f / 60.0f;

    explicit GameScene(const SceneOptions& options = {}) {
        services = std::make_unique<ballorder::GameServices>(options.DataFolder.empty() ? dataFolder.Str() : options.DataFolder);
        if (!options.Fresh) services->Store().SetInt(ballorder::GameDataManager::DataKey::NextLevel, options.StoredLevel);

        platform::RuntimeOptions runtimeOptions;
        runtimeOptions.AssetsFolder = options.Assets.empty() ? SourceAssets() : options.Assets;
        runtimeOptions.Seed = options.Seed;
        runtimeOptions.ScreenWidth = options.Width;
        runtimeOptions.ScreenHeight = options.Height;
        runtime = std::make_unique<platform::Runtime>(runtimeOptions);
        runtime->GetScreen().Width = options.Width;
        runtime->GetScreen().Height = options.Height;
        ballorder::InstallGame(*runtime);
        runtime->LoadSceneNow("Game");
    }

    ~GameScene() {
        runtime.reset();
        services.reset();
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    platform::Runtime& Engine() { return *runtime; }
    double Now() const { return runtime->GetTime().GameTime(); }
    void Frame() { runtime->Frame(Dt); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames while less than `seconds` of game time have passed.
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end - 1e-6) Frame();
    }
    // Frames until pred holds (checked after each frame); false after maxSeconds of game time.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 30.0) {
        const double end = Now() + maxSeconds;
        while (Now() < end) {
            Frame();
            if (pred()) return true;
        }
        return false;
    }

    GameController& Controller() {
        auto found = runtime->GetScene().FindAll<GameController>();
        if (found.empty()) throw std::runtime_error("no GameController in the scene");
        return *found.front();
    }
    platform::Camera& Camera() { return *platform::Camera::Main(runtime->GetScene()); }
    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* found = runtime->GetScene().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }

    platform::Vec2 ScreenPoint(Vec3 world) {
        Vec3 screen = Camera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // A finger down and up at the pixel showing `world`; the release is handled in the second
    // frame, whose game time this returns.
    double TapAt(Vec3 world) {
        const platform::Vec2 pixel = ScreenPoint(world);
        runtime->GetInput().PushMouseMove(pixel);
        runtime->GetInput().PushTouchDown(0, pixel);
        Frame();
        runtime->GetInput().PushTouchUp(0, pixel);
        Frame();
        return Now();
    }
    double Tap(const Ball& ball) { return TapAt(ball.GetTransform().GetPosition()); }
    double TapTube() { return TapAt(Find("/Tube").GetTransform().GetPosition() + Vec3(0.0f, 1.5f, 0.0f)); }

    // Whether a tap at the ball's pixel would meet this ball first, as the controller's ray does.
    bool IsReachable(const Ball& ball) {
        const platform::Ray tap = Camera().ScreenPointToRay(ScreenPoint(ball.GetTransform().GetPosition()));
        auto hit = platform::Physics::Raycast(*runtime, tap.Origin, tap.Direction, ballorder::BallLayer);
        return hit && hit->Object.Get() == &ball.Object();
    }
    bool InTube(const Ball& ball) {
        for (const auto& ref : Controller().CurrentBallsInTube)
            if (ref.Get() == &ball) return true;
        return false;
    }
    // A free, reachable ball of the colour (any colour when -1) that is not in `except`.
    Ball* FreeBall(int32_t color = -1, const std::vector<const Ball*>& except = {}) {
        for (const auto& ref : Controller().FieldBalls) {
            Ball* ball = ref.Get();
            if (!ball || InTube(*ball)) continue;
            if (color >= 0 && ball->BallType != color) continue;
            if (std::find(except.begin(), except.end(), ball) != except.end()) continue;
            if (ball->ColliderRef && !ball->ColliderRef->IsEnabled()) continue;
            if (IsReachable(*ball)) return ball;
        }
        return nullptr;
    }
    // Lets the scattered balls come to rest.
    void Settle() { RunFor(4.0); }

    // Pushes free balls of the card's colours in card order (or the order given), one tap each.
    std::vector<Ball*> PushColours(const std::vector<int32_t>& colours) {
        std::vector<Ball*> pushed;
        std::vector<const Ball*> used;
        for (int32_t colour : colours) {
            Ball* ball = FreeBall(colour, used);
            if (!ball) throw std::runtime_error("no reachable free ball of colour " + std::to_string(colour));
            Tap(*ball);
            pushed.push_back(ball);
            used.push_back(ball);
        }
        return pushed;
    }

    struct Report {
        std::string Name;
        nlohmann::json Args;
    };
    std::vector<Report> Reports() const {
        std::vector<Report> reports;
        for (const auto& row : services->Outbox().Reports()) reports.push_back({row.Name, nlohmann::json::parse(row.ArgsJson)});
        return reports;
    }
    int32_t StoredLevel() const { return services->Store().GetInt(ballorder::GameDataManager::DataKey::NextLevel, -12345); }

private:
    testsupport::TempFolder dataFolder;
    std::unique_ptr<ballorder::GameServices> services;
    std::unique_ptr<platform::Runtime> runtime;
};

// The card's colours with the first one swapped for another colour on the board, so the order is
// wrong whatever the rest; equal to the card when the board holds only its first colour.
inline std::vector<int32_t> WrongFirstColour(const ballorder::GameController& c) {
    const std::vector<int32_t>& card = c.CurrntCard->BallTypes;
    std::vector<int32_t> wrong = card;
    for (const auto& b : c.FieldBalls)
        if (b->BallType != card[0]) wrong[0] = b->BallType;
    return wrong;
}

}  // namespace gameplaytest
