// The size of the screen (window or offscreen frame) in pixels; origin bottom-left, y up.
#pragma once

namespace platform {

struct Screen {
    int Width = 540;
    int Height = 960;
};

}  // namespace platform
