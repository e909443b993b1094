// The game's browser page (src/platform/web/page/index.html and ballorder_page.js). Frames come
// from the page's animation frames; the store's files are copied into IndexedDB after every
// write; vibration goes to navigator.vibrate; a failure replaces the canvas with one sentence.
// Browser build only, main thread only.
#pragma once

#include <functional>
#include <string>

namespace platform::web {

// Connects the store's writes and the vibrator to the page.
void ConnectServices();

// Hands frame to the page and returns at once: the page calls it once per animation frame until
// it returns false or throws. What it throws is shown on the page.
void RunFrames(std::function<bool()> frame);

// Shows the sentence in place of the canvas (and on the console).
void ShowFailure(const std::string& sentence);

}  // namespace platform::web
