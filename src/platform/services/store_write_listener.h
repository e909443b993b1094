// Hears of every write the SQLite stores (preference store, analytics outbox) have committed to
// their file. The browser build listens to copy the files into IndexedDB; elsewhere nothing
// listens, the file on disk being the durable copy. One listener per process, main thread only.
#pragma once

namespace platform {

using StoreWriteListener = void (*)();

// nullptr stops listening.
void SetStoreWriteListener(StoreWriteListener listener);
// Called by the stores after a committed write.
void NotifyStoreWritten();

}  // namespace platform
