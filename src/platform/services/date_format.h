// Formats a local date and time by a pattern: yyyy, MM, dd, HH, mm, ss are replaced by
// zero-padded fields; every other character is copied as it stands. "yyyyMMdd" → "20240309".
#pragma once

#include <string>
#include <string_view>

#include "platform/services/clock.h"

namespace platform {

std::string FormatDateTime(const LocalDateTime& dateTime, std::string_view pattern);

}  // namespace platform
