// TubeFeedback: what the tube shows of each action. A ball landing bounces the tube's glass, a
// wrong order shakes the glass and flashes the card's slots that did not match, a right order
// lights a glow behind the tube. Only looks (the glass is a child without a collider; the glow a
// sprite), moved by the effect tweens in game time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/game_watch.h"

namespace ballorder {

class TubeFeedback : public platform::Component {
public:
    // Scene fields.
    platform::Ref<platform::SceneObject> Glass;
    platform::Ref<platform::SpriteRenderer> Glow;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Bounce();
    void Shake();
    void LightUp();

    GameWatch watch;
    platform::Vec3 glassScale{1.0f};
    platform::Vec3 glowScale{1.0f};
    float glowAlpha = 0.6f;
};

}  // namespace ballorder
