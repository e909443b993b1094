#include "kit/ani_event.h"

namespace ballorder {
namespace {

void FireOnce(std::function<void()>& field) {
    if (!field) return;
    // Called through a copy: the callback may assign its own field while it runs.
    std::function<void()> callback = field;
    callback();
    field = nullptr;
}

}  // namespace

void AniEvent::AniBegin() { FireOnce(OnAniBegin); }
void AniEvent::AniEnd() { FireOnce(OnAniEnd); }

}  // namespace ballorder
