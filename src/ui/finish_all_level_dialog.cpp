#include "ui/finish_all_level_dialog.h"

#include "messaging/event_manager.h"
#include "messaging/message_system_events.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/application_id.h"
#include "ui/url_opener_module.h"

namespace ballorder {

std::string FinishAllLevelDialog::StorePageUrl() { return "market://details?id=" + std::string(platform::ApplicationId()); }

void FinishAllLevelDialog::Replay() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void FinishAllLevelDialog::GoAppStore() {
    auto* urls = Engine().Module<UrlOpenerModule>();
    if (!urls) {
        platform::EngineLog::Error("FinishAllLevelDialog: the program added no UrlOpenerModule; store page not opened");
        return;
    }
    // Whether the platform accepted the request is its business; the dialog stays as it is.
    urls->Opener().OpenUrl(StorePageUrl());
}

}  // namespace ballorder
