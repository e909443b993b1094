/*
 * Hands out the build's BALLORDER_APP_ID as a view, without copying it.
 */
#include "platform/services/application_id.h"

namespace platform {

std::string_view ApplicationId() { return BALLORDER_APP_ID; }

}  // namespace platform
