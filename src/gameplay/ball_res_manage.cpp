#include "gameplay/ball_res_manage.h"

namespace ballorder {

void BallResManage::OnAwake() {
    Instance = this;
    Materials.clear();
    for (const platform::Color& color : Colors) {
        // A scene without a base material still gets coloured materials rather than none.
        auto material = BallMaterial ? BallMaterial->Copy() : std::make_shared<platform::Material>("Ball");
        material->SetColor(platform::MaterialColor, color);
        material->SetColor(platform::MaterialHighlightColor, color);
        Materials.push_back(std::move(material));
    }
}

}  // namespace ballorder
