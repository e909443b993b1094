#include "gameplay/ball.h"

#include "gameplay/ball_res_manage.h"

namespace ballorder {

void Ball::OnStart() {
    BallResManage* resources = BallResManage::Instance.Get();
    if (!resources || !RendererRef) return;
    // at(): a colour index outside the palette is a scene error, reported by the hook's guard.
    RendererRef->SetMaterial(resources->Materials.at(static_cast<size_t>(BallType)));
}

void Ball::OnPushIntoTube() {
    if (RigidbodyRef) {
        RigidbodyRef->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                                     platform::RigidbodyConstraints::FreezePositionZ);
    }
}

}  // namespace ballorder
