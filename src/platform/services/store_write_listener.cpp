/*
 * Keeps one process-wide callback that a notification runs synchronously; with none set, notifying
 * does nothing.
 */
#include "platform/services/store_write_listener.h"

namespace platform {
namespace {

StoreWriteListener currentListener = nullptr;

}  // namespace

void SetStoreWriteListener(StoreWriteListener listener) { currentListener = listener; }

void NotifyStoreWritten() {
    if (currentListener) currentListener();
}

}  // namespace platform
