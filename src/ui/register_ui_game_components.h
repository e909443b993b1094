// Registers the game's UI component types (HUD, dialogs, dialog manager, press button, text
// sorting) with their scene-file fields and the methods scene buttons may call.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballorder {

void RegisterUiGameComponents(platform::ComponentRegistry& registry);

}  // namespace ballorder
