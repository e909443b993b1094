/*
 * Defines RegisterComponentTypes with an empty body, so this definition registers nothing.
 */
#include "app/component_types.h"

namespace ballorder {

void RegisterComponentTypes(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace ballorder
