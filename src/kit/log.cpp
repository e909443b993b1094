/*
 * Passes each text straight to the engine's log at the matching level.
 */
#include "kit/log.h"

#include "platform/core/log.h"

namespace ballorder {

void Log::i(std::string_view str) { platform::EngineLog::Info(str); }
void Log::e(std::string_view str) { platform::EngineLog::Error(str); }

}  // namespace ballorder
