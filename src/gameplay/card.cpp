/*
 * Colours a card's sprites from the palette and shifts the drawing order of its whole object tree.
 */
#include "gameplay/card.h"

#include "gameplay/ball_res_manage.h"

namespace ballorder {
namespace {

void LiftSpriteOrders(platform::Transform& node, int32_t by) {
    for (platform::SpriteRenderer* sprite : node.Object().GetComponents<platform::SpriteRenderer>()) sprite->sortingOrder += by;
    for (platform::Transform* child : node.Children()) LiftSpriteOrders(*child, by);
}

}  // namespace

void Card::OnStart() {
    BallResManage* resources = BallResManage::Instance.Get();
    if (!resources) return;
    for (size_t i = 0; i < BallRenderers.size(); ++i) {
        if (!BallRenderers[i]) continue;
        BallRenderers[i]->SetColor(resources->Colors.at(static_cast<size_t>(BallTypes.at(i))));
    }
}

void Card::DrawInFront(bool front) {
    // The lift is relative, so a repeated call must change nothing: a sprite at order 2 would go
    // to 12, then 22, and one lowering would leave it at 12.
    if (front == inFront) return;
    inFront = front;
    LiftSpriteOrders(GetTransform(), front ? FrontOrderLift : -FrontOrderLift);
}

}  // namespace ballorder
