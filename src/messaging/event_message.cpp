/*
 * Reports a failed GetParam, naming the held and wanted kinds by their implementation-defined type
 * names.
 */
#include "messaging/event_message.h"

namespace ballorder {

void EventMessage::FailCast(const std::type_info& wanted) const {
    throw InvalidCastError(std::string("event parameter holds ") + param.type().name() + ", asked for " +
                           wanted.name());
}

}  // namespace ballorder
