/*
 * Only posts the request; the dialog neither changes the level nor closes itself.
 */
#include "ui/finish_dialog.h"

#include "messaging/event_manager.h"
#include "messaging/message_system_events.h"

namespace ballorder {

void FinishDialog::NextLevel() { EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel); }

}  // namespace ballorder
