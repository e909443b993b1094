#include "presentation/ball_looks.h"

#include <algorithm>
#include <cmath>

#include "gameplay/ball_res_manage.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/tween/effect_tweens.h"
#include "presentation/colour_symbols.h"

namespace ballorder {
namespace {

constexpr float cSymbolLift = 0.02f;   // world units above the surface, so the sphere never covers it
constexpr float cSquash = 0.3f;        // largest change of the body's width
constexpr float cSquashTime = 0.45f;   // game seconds
constexpr int cSquashSlot = 1;

}  // namespace

void BallLooks::OnStart() {
    ball = Object().GetComponent<Ball>();
    auto found = Object().GetScene().FindAll<GameController>();
    if (!found.empty()) controller = found.front();
    platform::SpriteRenderer* symbol = Symbol.Get();
    if (!ball || !symbol) return;
    symbol->shape = SymbolFor(ball->BallType);
    if (BallResManage* palette = BallResManage::Instance.Get()) {
        const auto index = static_cast<size_t>(ball->BallType);
        if (index < palette->Colors.size()) symbol->SetColor(SymbolInk(palette->Colors[index]));
    }
    FaceTheCamera();
}

void BallLooks::OnUpdate() {
    FaceTheCamera();
    const GameController* game = controller.Get();
    if (!game || !ball) return;
    const auto& tube = game->CurrentBallsInTube;
    const bool inTube = std::find(tube.begin(), tube.end(), ball) != tube.end();
    if (wasInTube && !inTube) SquashAndStretch();
    wasInTube = inTube;
}

void BallLooks::FaceTheCamera() {
    platform::SpriteRenderer* symbol = Symbol.Get();
    const platform::Camera* camera = platform::Camera::Main(Object().GetScene());
    if (!symbol || !camera) return;
    const platform::Vec3 centre = GetTransform().GetPosition();
    const platform::Vec3 toCamera = platform::NormalizedOrZero(camera->GetTransform().GetPosition() - centre);
    const float radius = ball && ball->ColliderRef ? ball->ColliderRef->radius : 0.5f;
    symbol->GetTransform().SetPosition(centre + toCamera * (radius + cSymbolLift));
    // Square on to the line of sight to the ball (not to the camera's own axis), so a ball off
    // the middle of the view does not hide a corner of its symbol behind its own curve.
    const platform::Quat turn = camera->GetTransform().GetRotation();
    if (toCamera != platform::Vec3(0.0f)) symbol->GetTransform().SetRotation(glm::quatLookAtLH(-toCamera, turn * platform::VecUp));
    else symbol->GetTransform().SetRotation(turn);
}

void BallLooks::SquashAndStretch() {
    platform::SceneObject* body = Body.Get();
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (!body || !tweens) return;
    platform::Ref<platform::SceneObject> target = body;
    tweens->Value(*body, cSquashSlot, {.from = 0.0f, .to = 1.0f, .time = cSquashTime, .easetype = platform::Ease::Linear},
                  [target](float t) {
                      // Flat and wide first, then tall and thin, dying away: about the same volume.
                      const float k = cSquash * std::sin(3.0f * 3.14159265f * t) * (1.0f - t);
                      if (platform::SceneObject* o = target.Get()) o->GetTransform().SetLocalScale({1.0f + k, 1.0f - k, 1.0f + k});
                  });
}

}  // namespace ballorder
