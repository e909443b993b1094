// The application's package identifier, fixed at build time (BALLORDER_APP_ID).
#pragma once

#include <string_view>

namespace platform {

std::string_view ApplicationId();

}  // namespace platform
