// AniEvent: relays the animation events "AniBegin" and "AniEnd" (methods named by clips of the
// animation controller) to one-shot callbacks. Each callback is cleared after it returns; one that
// fails stays set and its failure reaches the animation system.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace ballorder {

class AniEvent : public platform::Component {
public:
    std::function<void()> OnAniBegin;
    std::function<void()> OnAniEnd;

    void AniBegin();
    void AniEnd();
};

}  // namespace ballorder
