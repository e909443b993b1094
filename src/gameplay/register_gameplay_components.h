// Registers the gameplay scene components (GameController, Card, Ball, BallResManage) with their
// scene-file fields, named as the components' public fields.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballorder {

void RegisterGameplayComponents(platform::ComponentRegistry& registry);

}  // namespace ballorder
