// The size of the screen (the game's view in a window or offscreen frame) in pixels; origin
// bottom-left, y up. A framebuffer of another shape shows the view as its largest centred
// rectangle of the game's shape, with bars at the sides or above and below.
#pragma once

namespace platform {

struct Screen {
    int Width = 540;
    int Height = 960;
};

// A rectangle of a framebuffer in pixels from its bottom-left corner.
struct ViewRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The game is a portrait 9:16 view.
inline constexpr int ViewAspectWidth = 9;
inline constexpr int ViewAspectHeight = 16;

// The largest centred rectangle of the view's shape in a framebuffer of the given size.
constexpr ViewRect FitView(int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0) return {0, 0, framebufferWidth > 0 ? framebufferWidth : 0, framebufferHeight > 0 ? framebufferHeight : 0};
    // Integer arithmetic in long long: sizes of a few thousand pixels multiply without overflow.
    const long long w = framebufferWidth, h = framebufferHeight;
    ViewRect view;
    if (w * ViewAspectHeight > h * ViewAspectWidth) {  // too wide: bars at the sides
        view.Height = framebufferHeight;
        view.Width = static_cast<int>((h * ViewAspectWidth + ViewAspectHeight / 2) / ViewAspectHeight);
    } else {  // too tall: bars above and below
        view.Width = framebufferWidth;
        view.Height = static_cast<int>((w * ViewAspectHeight + ViewAspectWidth / 2) / ViewAspectWidth);
    }
    if (view.Width > framebufferWidth) view.Width = framebufferWidth;
    if (view.Height > framebufferHeight) view.Height = framebufferHeight;
    view.X = (framebufferWidth - view.Width) / 2;
    view.Y = (framebufferHeight - view.Height) / 2;
    return view;
}

}  // namespace platform
