/*
 * Binds string names to members of the gameplay components, so that the registry can reach them by
 * name. The GameController entry also states what the controller depends on: five references it
 * uses directly, and a BallResManage in the scene, whose Colors GenerateLevel reads through the
 * static Instance. The other three entries list fields only.
 */
#include "gameplay/register_gameplay_components.h"

#include "gameplay/ball.h"
#include "gameplay/ball_res_manage.h"
#include "gameplay/card.h"
#include "gameplay/game_controller.h"
#include "platform/core/component_registry.h"

namespace ballorder {

void RegisterGameplayComponents(platform::ComponentRegistry& registry) {
    // The strings are the names outside data uses; when a C++ member is renamed, keep its string
    // and change only the pointer.
    registry.Register<GameController>("GameController")
        .Field("Confetti", &GameController::Confetti)
        .Field("ClickFingerRectTransform", &GameController::ClickFingerRectTransform)
        .Field("AutoPopBallOnWrongOrder", &GameController::AutoPopBallOnWrongOrder)
        .Field("ShowRightOrWrongFlag", &GameController::ShowRightOrWrongFlag)
        .Field("RightFlag", &GameController::RightFlag)
        .Field("WrongFlag", &GameController::WrongFlag)
        .Field("TubeRef", &GameController::TubeRef)
        .Field("BoardRef", &GameController::BoardRef)
        .Field("BallPrefab", &GameController::BallPrefab)
        .Field("CardPrefab", &GameController::CardPrefab)
        .Field("CardPosition", &GameController::CardPosition)
        .Field("GeneratePositionMin", &GameController::GeneratePositionMin)
        .Field("GeneratePositionMax", &GameController::GeneratePositionMax)
        // Used without a test; the flags, the confetti and the finger pointer are tested.
        .Required("TubeRef")
        .Required("BoardRef")
        .Required("BallPrefab")
        .Required("CardPrefab")
        .Required("CardPosition")
        .NeedsInScene("BallResManage")
        .Method("OnBallOrderRight", &GameController::OnBallOrderRight)
        .Method("OnClearTubeFinish", &GameController::OnClearTubeFinish)
        .Method("PopTheBall", &GameController::PopTheBall);
    // BallTypes is not bound, since GenerateLevel fills it on each new card.
    registry.Register<Card>("Card").Field("BallRenderers", &Card::BallRenderers);
    // NewBall overwrites the template's BallType and assigns Id, which is not bound, from the
    // number of balls already on the field.
    registry.Register<Ball>("Ball")
        .Field("RigidbodyRef", &Ball::RigidbodyRef)
        .Field("ColliderRef", &Ball::ColliderRef)
        .Field("BallType", &Ball::BallType)
        .Field("RendererRef", &Ball::RendererRef);
    // The number of Colors sets the range from which GenerateLevel draws ball types.
    registry.Register<BallResManage>("BallResManage")
        .Field("Colors", &BallResManage::Colors)
        .Field("BallMaterial", &BallResManage::BallMaterial);
}

}  // namespace ballorder
