// BallLooks: on the ball template, the ball's symbol and its squash-and-stretch. The symbol (the
// sprite of the ball's colour's symbol) is kept on the side of the ball that faces the camera;
// a ball popped out of the tube squashes and stretches its Body, the child that draws it, so the
// collider and the ball's own transform never change size.
#pragma once

#include "gameplay/ball.h"
#include "gameplay/game_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace ballorder {

class BallLooks : public platform::Component {
public:
    // Template fields.
    platform::Ref<platform::SceneObject> Body;
    platform::Ref<platform::SpriteRenderer> Symbol;

    void OnStart() override;
    void OnUpdate() override;

private:
    void FaceTheCamera();
    void SquashAndStretch();

    platform::Ref<Ball> ball;
    platform::Ref<GameController> controller;
    bool wasInTube = false;
};

}  // namespace ballorder
