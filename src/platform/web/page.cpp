#include "platform/web/page.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>

#include "platform/services/store_write_listener.h"
#include "platform/services/vibrator.h"

extern "C" {
void ballorder_page_frame_presented(double frameMs);
void ballorder_page_persist();
int ballorder_page_vibrate(int milliseconds);
void ballorder_page_fail(const char* text);
}

namespace platform::web {
namespace {

bool PageVibrate(int32_t milliseconds) { return ballorder_page_vibrate(milliseconds) != 0; }

void PersistStore() { ballorder_page_persist(); }

// Lives as long as the page calls it; freed when the frames end.
struct Frames {
    std::function<bool()> Frame;
};

void StopFrames(Frames* frames) {
    emscripten_cancel_main_loop();
    delete frames;
}

void OneFrame(void* argument) {
    auto* frames = static_cast<Frames*>(argument);
    const double start = emscripten_get_now();
    try {
        if (!frames->Frame()) {
            StopFrames(frames);
            return;
        }
    } catch (const std::exception& e) {
        StopFrames(frames);
        ShowFailure(std::string("Ball Order stopped: ") + e.what());
        return;
    }
    ballorder_page_frame_presented(emscripten_get_now() - start);
}

}  // namespace

void ConnectServices() {
    SetStoreWriteListener(PersistStore);
    SetVibrator(PageVibrate);
}

void RunFrames(std::function<bool()> frame) {
    auto frames = std::make_unique<Frames>(Frames{std::move(frame)});
    // 0 frames per second: the browser's animation frames; no simulated infinite loop, so the
    // caller returns and its locals end (whatever the frame needs it owns itself).
    emscripten_set_main_loop_arg(OneFrame, frames.release(), 0, 0);
}

void ShowFailure(const std::string& sentence) {
    std::cerr << sentence << "\n";
    ballorder_page_fail(sentence.c_str());
}

}  // namespace platform::web
