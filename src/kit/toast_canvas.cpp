/*
 * Keeps a process-wide reference to the current toast and, in each toast, a count of display times
 * still running. Show raises the count and starts a routine that lowers it after its wait.
 */
#include "kit/toast_canvas.h"

#include "platform/core/scene.h"

namespace ballorder {
namespace {

platform::Ref<ToastCanvas>& CurrentInstance() {
    static platform::Ref<ToastCanvas> instance;
    return instance;
}

}  // namespace

ToastCanvas* ToastCanvas::Instance() { return CurrentInstance().Get(); }

void ToastCanvas::OnAwake() {
    if (OnlyTheFirstSurvives && Instance() && Instance() != this) {
        Object().GetScene().Destroy(Object());
        return;
    }
    // Not reached by a toast that gives way, so neither its survival nor Instance changes.
    Object().SurviveSceneLoads();
    CurrentInstance() = this;
}

void ToastCanvas::Show(const std::string& str, float time) {
    if (ToastText) ToastText->SetText(str);
    if (Toast) Toast->SetActive(true);
    ++ShowCounter;
    StartRoutine(HideDelay(time));
}

platform::Routine ToastCanvas::HideDelay(float time) {
    co_await platform::WaitForSeconds{time};
    --ShowCounter;
    // Shows of 2 s at time 0 and 3 s at time 1 leave the count at 1 at time 2, so the toast stays
    // until time 4.
    if (ShowCounter == 0 && Toast) Toast->SetActive(false);
}

}  // namespace ballorder
