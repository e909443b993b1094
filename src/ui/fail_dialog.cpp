/*
 * The button's call becomes a bus message; this dialog does not reload anything itself.
 */
#include "ui/fail_dialog.h"

#include "messaging/event_manager.h"
#include "messaging/message_system_events.h"

namespace ballorder {

void FailDialog::Replay() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

}  // namespace ballorder
