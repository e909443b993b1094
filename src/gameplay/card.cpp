#include "gameplay/card.h"

#include "gameplay/ball_res_manage.h"

namespace ballorder {

void Card::OnStart() {
    BallResManage* resources = BallResManage::Instance.Get();
    if (!resources) return;
    for (size_t i = 0; i < BallRenderers.size(); ++i) {
        if (!BallRenderers[i]) continue;
        BallRenderers[i]->SetColor(resources->Colors.at(static_cast<size_t>(BallTypes.at(i))));
    }
}

}  // namespace ballorder
