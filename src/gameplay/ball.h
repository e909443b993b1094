// Ball: a loose ball of one palette colour (BallType), on the ball template. It takes its colour's
// material at its first frame. The controller moves it between the board and the tube; pushing
// freezes its position on x and z so it can only drop or rise inside the tube.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace ballorder {

class Ball : public platform::Component {
public:
    // Template fields.
    platform::Ref<platform::Rigidbody> RigidbodyRef;
    platform::Ref<platform::SphereCollider> ColliderRef;
    int32_t BallType = 0;  // palette index, set by the controller when it makes the ball
    platform::Ref<platform::MeshRenderer> RendererRef;

    // Observation for the app: the ball's number in its level (generation order, from 0) and how
    // often it was put back on the board after leaving it.
    int32_t Id = -1;
    int32_t TimesRecovered = 0;

    void OnStart() override;
    // Freezes the position on x and z (mask 10); rotation stays free.
    void OnPushIntoTube();
};

}  // namespace ballorder
