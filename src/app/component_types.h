// Every component type a scene file may name, from every folder of the game and the engine.
#pragma once

#include "platform/core/component_registry.h"

namespace ballorder {

void RegisterComponentTypes(platform::ComponentRegistry& registry);

}  // namespace ballorder
