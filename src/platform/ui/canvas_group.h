// CanvasGroup: an alpha that multiplies into every image and label of its object and below
// (for fading dialogs); with blocksRaycasts off, nothing below it catches pointers.
#pragma once

#include "platform/core/component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

}  // namespace platform
