// Registers the kit's scene components (AniEvent, ToastCanvas) with their fields and the methods
// that animation events call.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballorder {

void RegisterKitComponents(platform::ComponentRegistry& registry);

}  // namespace ballorder
