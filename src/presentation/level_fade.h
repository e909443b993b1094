// LevelFade: a cover over the whole screen that fades away as a level starts, so a level change
// is a short fade in from black rather than a cut. The scene holds the cover opaque, so even the
// first frame after a load is covered. It never catches pointers.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace ballorder {

class LevelFade : public platform::Component {
public:
    // Scene fields.
    platform::Ref<platform::Image> Cover;
    float FadeTime = 0.6f;  // game seconds

    void OnStart() override;
};

}  // namespace ballorder
