// What an onlooker of the running game can see: the controller's public state, the main camera,
// the finish dialog. Used by the trace and the built-in player, which watch the game from outside
// and never call its operations.
#pragma once

#include <optional>
#include <vector>

#include "gameplay/ball.h"
#include "gameplay/game_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"

namespace ballorder {

struct BallView {
    const Ball* Body = nullptr;
    int32_t Id = -1;
    int32_t Color = 0;
    bool InTube = false;
    platform::Vec3 Position{0.0f};
    platform::Vec3 Screen{0.0f};  // pixels, origin bottom-left; z the depth
};

class GameView {
public:
    explicit GameView(platform::Runtime& runtime) : runtime(runtime) {}

    // The scene's controller, or nullptr between scenes.
    GameController* Controller() const;
    // True once the controller has run its start sequence.
    bool Started() const;
    // True once the level's last card was done.
    bool Won() const;
    platform::Camera* MainCamera() const;
    // Every live ball of the level, in generation order.
    std::vector<BallView> Balls() const;
    bool InTube(const Ball& ball) const;
    // The finish dialog's object when it is shown.
    platform::SceneObject* ShownFinishDialog() const;
    // The centre of the shown finish dialog's button, in pixels (origin bottom-left).
    std::optional<platform::Vec2> FinishButtonPixel() const;
    // The pixel a finger presses to reach the world point through the camera.
    std::optional<platform::Vec3> ToScreen(platform::Vec3 world) const;

private:
    platform::Runtime& runtime;
    // Looked up again only once gone: the player asks many times a frame.
    mutable platform::Ref<GameController> controller;
    mutable platform::Ref<platform::Camera> camera;
};

}  // namespace ballorder
