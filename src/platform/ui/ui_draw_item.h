// One thing the renderer draws for the UI canvas: a filled rectangle or a line of text, in
// screen pixels (origin bottom-left, y up), with its final colour (CanvasGroup alpha already
// multiplied in). Rect is the element's rectangle before rotation; a rotated element turns by
// RotationDegrees (counter-clockwise) about the rectangle's centre.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/ui_rect.h"

namespace platform {

enum class UiDrawKind { Rect, Text };

struct UiDrawItem {
    UiDrawKind Kind = UiDrawKind::Rect;
    UiRect Rect;
    Color Tint;
    std::string Text;      // Text items
    float FontSize = 0.0f; // Text items: pixels
    TextAlignment Alignment = TextAlignment::Center;
    std::string Sprite;    // Rect items: procedural sprite name, empty for a plain rectangle
    float RotationDegrees = 0.0f;
};

}  // namespace platform
