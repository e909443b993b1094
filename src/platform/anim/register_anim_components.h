// Registers the animation component types and their scene-file fields.
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace platform
