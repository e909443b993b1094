// Registers the UI canvas's component types and their scene-file fields.
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
