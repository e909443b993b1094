// Renderer: draws a frame of the running game with OpenGL ES 3.0 into the current context's
// framebuffer (a Window, windowed or offscreen), at the size of Runtime::GetScreen():
//   1. clear to the main camera's background colour;
//   2. opaque mesh renderers, lit by the first DirectionalLight (or a default) and ambient: shiny
//      ones per pixel, then dull ones per vertex, each nearest first so hidden pixels are not shaded;
//      then the camera's background gradient where no mesh is, and the spheres' soft shadows;
//   3. transparent mesh renderers, farthest first;
//   4. sprites and text meshes by sorting layer, then order, then distance (farthest first);
//   5. confetti of every playing ParticleBurst;
//   6. the UI canvas's draw list, on top of everything.
// Create it after the Window, destroy it before; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/ui_draw_item.h"

namespace platform {

class Runtime;
class FontAtlas;

// What a frame may spend on looks beyond plain lit meshes.
struct RenderEffects {
    bool Shadows = true;      // spheres' soft shadows on the surfaces under them
    // Silhouettes of spheres and boxes blend into what is behind them over a pixel and a half,
    // worked out in the shaders. On llvmpipe 4x multisampling cost about 2.7 times a plain frame
    // and a post filter (FXAA) 4 times, with blurred text; this costs a fraction of a frame.
    bool SmoothEdges = true;
};

struct RendererOptions {
    // The TrueType font of all text; empty: FindFontFile(AssetsFolder, bold).
    std::string FontPath;
    std::string AssetsFolder;
    bool BoldFont = true;
    RenderEffects Effects{};
};

class Renderer {
public:
    // Needs a current GL ES 3.0 context; nullptr (and outError) when shaders or the font fail.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string* outError = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The scene and its UI canvas.
    void Render(Runtime& runtime);
    // The scene with the given UI items on top instead of the scene's canvas.
    void Render(Runtime& runtime, const std::vector<UiDrawItem>& canvas);
    // Draws the frame unless it would show exactly what the frame drawn last by this call showed
    // (nothing moved or changed, same size, same effects); false when nothing was drawn.
    bool RenderIfChanged(Runtime& runtime);
    // The next RenderIfChanged draws whatever it finds (the window lost what it showed).
    void ForgetShownFrame();
    // Only clears the frame (the floor that render costs are measured against).
    void RenderClear(Runtime& runtime, Color color);

    // Where the view (Runtime::GetScreen()'s size) sits in a framebuffer of another shape; the
    // rest is drawn black. Without it, or while the screen is not the view's size, the view fills
    // the framebuffer.
    void PlaceView(int framebufferWidth, int framebufferHeight, ViewRect view);

    void SetEffects(RenderEffects effects);
    RenderEffects Effects() const;

    // Keeps the driver from queueing frames without bound (an offscreen swap waits for nothing):
    // waits until the frame before the one just presented is drawn. Call after each present.
    void FramePresented();

    // GL draw calls of the last frame.
    int DrawCalls() const;
    // The frame drawn last (the whole framebuffer, bars too), before it is presented; empty if
    // nothing was drawn yet.
    PixelImage ReadPixels() const;
    bool WritePng(const std::string& path) const;
    const FontAtlas& Font() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
