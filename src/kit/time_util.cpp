/*
 * Asks the kit's clock for the present moment at each call: UTC for the stamp, local time for the
 * date.
 */
#include "kit/time_util.h"

#include "kit/kit_clock.h"
#include "platform/services/date_format.h"

namespace ballorder {

int64_t TimeUtil::GetTimestamp() { return platform::UnixMillis(KitClock::Get().UtcNow()); }

std::string TimeUtil::GetDate() { return platform::FormatDateTime(KitClock::Get().LocalNow(), "yyyyMMdd"); }

}  // namespace ballorder
