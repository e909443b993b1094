/*
 * Answers questions about the running game by reading the scene's objects. Most answers start from
 * Controller or MainCamera, which keep a cached reference and search the scene again when it no
 * longer serves. A missing controller, camera or dialog gives null, false or an empty result, so
 * callers can ask between scenes as well.
 */
#include "app/game_view.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "ui/clickable_button.h"
#include "ui/finish_dialog.h"

namespace ballorder {

// A controller awaiting destruction counts as gone already, so a scene change is noticed without
// waiting for the object to vanish.
GameController* GameView::Controller() const {
    GameController* current = controller.Get();
    if (current && !current->Object().IsPendingDestroy()) return current;
    auto controllers = runtime.GetScene().FindAll<GameController>();
    controller = controllers.empty() ? nullptr : controllers.front();
    return controller.Get();
}

bool GameView::Started() const {
    GameController* controller = Controller();
    return controller && controller->PlayerInput != nullptr;
}

bool GameView::Won() const {
    GameController* controller = Controller();
    // Started comes first because it also rules out a null controller. With five cards CardIndex
    // runs from 0 to 4 during play, and 5 means won.
    return Started() && controller->CardIndex >= static_cast<int32_t>(controller->CurrentLevel.size());
}

platform::Camera* GameView::MainCamera() const {
    platform::Camera* current = camera.Get();
    if (current && current->IsActiveAndEnabled()) return current;
    camera = platform::Camera::Main(runtime.GetScene());
    return camera.Get();
}

bool GameView::InTube(const Ball& ball) const {
    GameController* controller = Controller();
    if (!controller) return false;
    // The cast serves to build a Ref for the comparison; the ball is not changed.
    platform::Ref<Ball> ref(const_cast<Ball*>(&ball));
    return std::find(controller->CurrentBallsInTube.begin(), controller->CurrentBallsInTube.end(), ref) !=
           controller->CurrentBallsInTube.end();
}

// Empty when there is no camera. A point behind the camera can still give a value, so callers
// check that z is above zero.
std::optional<platform::Vec3> GameView::ToScreen(platform::Vec3 world) const {
    platform::Camera* camera = MainCamera();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world);
}

std::vector<BallView> GameView::Balls() const {
    std::vector<BallView> balls;
    GameController* controller = Controller();
    if (!controller) return balls;
    for (const platform::Ref<Ball>& ref : controller->FieldBalls) {
        Ball* ball = ref.Get();
        if (!ball || ball->Object().IsPendingDestroy()) continue;
        BallView view;
        view.Body = ball;
        view.Id = ball->Id;
        view.Color = ball->BallType;
        view.InTube = InTube(*ball);
        view.Position = ball->GetTransform().GetPosition();
        // Without a camera this is all zeros, and the ball is listed all the same.
        view.Screen = ToScreen(view.Position).value_or(platform::Vec3(0.0f));
        balls.push_back(view);
    }
    return balls;
}

platform::SceneObject* GameView::ShownFinishDialog() const {
    for (FinishDialog* dialog : runtime.GetScene().FindAll<FinishDialog>()) {
        if (dialog->Object().IsActiveInHierarchy()) return &dialog->Object();
    }
    return nullptr;
}

// Each lookup passes a null on to the next, so one test at the end covers a missing dialog, button
// or rectangle.
std::optional<platform::Vec2> GameView::FinishButtonPixel() const {
    platform::SceneObject* dialog = ShownFinishDialog();
    auto* button = dialog ? dialog->GetComponentInChildren<ClickableButton>() : nullptr;
    auto* rect = button ? button->Object().GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    platform::UiRect r = rect->ScreenRect();
    return platform::Vec2(r.X + r.Width / 2, r.Y + r.Height / 2);
}

}  // namespace ballorder
