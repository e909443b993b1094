// Registers the presentation's scene components.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballorder {

void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace ballorder
