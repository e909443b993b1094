// BallResManage: the scene's ball palette and one material per palette colour, copied from a base
// material when the component comes to life (before any ball's first frame). Colour indices of
// cards and balls index these two lists. Instance is a handle, so it reads null once the scene
// that held the component is gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace ballorder {

class BallResManage : public platform::Component {
public:
    static inline platform::Ref<BallResManage> Instance;

    // Scene fields.
    std::vector<platform::Color> Colors;
    std::shared_ptr<platform::Material> BallMaterial;

    // Entry i is a copy of BallMaterial whose "_Color" and "_HColor" hold Colors entry i.
    std::vector<std::shared_ptr<platform::Material>> Materials;

    void OnAwake() override;
};

}  // namespace ballorder
