#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/render/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_shaders.h"
#include "platform/render/renderer_impl.h"
#include "platform/ui/canvas_draw_list.h"

namespace platform {
namespace {

GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.Vao);
    glBindVertexArray(mesh.Vao);
    glGenBuffers(1, &mesh.Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)), data.Vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.Ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint32_t)), data.Indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    glBindVertexArray(0);
    mesh.IndexCount = static_cast<int>(data.Indices.size());
    return mesh;
}

}  // namespace

bool Renderer::Impl::Init(const RendererOptions& options, std::string* outError) {
    auto fail = [&](const std::string& what) {
        if (outError) *outError = what;
        return false;
    };
    if (!HasGles3Context()) return fail("an OpenGL ES 3.0 context is needed");
    const std::string fontPath = options.FontPath.empty() ? FindFontFile(options.AssetsFolder, options.BoldFont) : options.FontPath;
    if (fontPath.empty()) return fail("no font: DejaVu Sans is neither in the assets' fonts folder nor installed (fonts-dejavu-core)");
    std::string error;
    font = FontAtlas::Load(fontPath, &error);
    if (!font) return fail(error);
    if (!lit.Build(LitVertexShader, LitFragmentShader, &error)) return fail("lit shader: " + error);
    if (!matte.Build(MatteVertexShader, MatteFragmentShader, &error)) return fail("matte shader: " + error);
    if (!batch.Build(BatchVertexShader, BatchFragmentShader, &error)) return fail("batch shader: " + error);
    if (!background.Build(BackgroundVertexShader, MatteFragmentShader, &error)) return fail("background shader: " + error);
    backgroundBottom = background.Uniform("uBottomColor");
    backgroundTop = background.Uniform("uTopColor");
    glGenVertexArrays(1, &emptyVao);
    for (auto [program, uniforms] : {std::pair{&lit, &litUniforms}, std::pair{&matte, &matteUniforms}}) {
        *uniforms = {program->Uniform("uModel"),          program->Uniform("uViewProjection"), program->Uniform("uNormalMatrix"),
                     program->Uniform("uColor"),          program->Uniform("uHighlightColor"), program->Uniform("uShininess"),
                     program->Uniform("uFresnel"),        program->Uniform("uLightDirection"), program->Uniform("uLightColor"),
                     program->Uniform("uAmbientColor"),   program->Uniform("uCameraPosition")};
    }
    batchUniforms = {batch.Uniform("uViewProjection"), batch.Uniform("uFont"), batch.Uniform("uFontEdge")};
    effects = options.Effects;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    smoothSamples = std::min(maxSamples, 4);

    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Box, MeshKind::Tube, MeshKind::Quad}) {
        meshes[static_cast<size_t>(kind)] = Upload(BuildMesh(kind));
    }

    glGenVertexArrays(1, &batchVao);
    glBindVertexArray(batchVao);
    glGenBuffers(1, &batchVbo);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, Tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, Params)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, Radius)));
    glBindVertexArray(0);

    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->Width(), font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (GLenum code = glGetError(); code != GL_NO_ERROR) return fail("GL error " + std::to_string(code) + " while setting up the renderer");
    return true;
}

Renderer::Impl::~Impl() {
    for (GpuMesh& mesh : meshes) {
        if (mesh.Vao) glDeleteVertexArrays(1, &mesh.Vao);
        if (mesh.Vbo) glDeleteBuffers(1, &mesh.Vbo);
        if (mesh.Ibo) glDeleteBuffers(1, &mesh.Ibo);
    }
    if (batchVao) glDeleteVertexArrays(1, &batchVao);
    if (batchVbo) glDeleteBuffers(1, &batchVbo);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    ReleaseSmoothTarget();
    if (previousFrameDone) glDeleteSync(static_cast<GLsync>(previousFrameDone));
}

void GlStateCache::Program(const GlProgram& next) {
    if (program == &next) return;
    next.Use();
    program = &next;
}

void GlStateCache::VertexArray(unsigned int next) {
    if (vao == static_cast<long>(next)) return;
    glBindVertexArray(next);
    vao = static_cast<long>(next);
}

namespace {

void Switch(int& known, bool on, GLenum capability) {
    if (known == static_cast<int>(on)) return;
    if (on) glEnable(capability);
    else glDisable(capability);
    known = static_cast<int>(on);
}

}  // namespace

void GlStateCache::Cull(bool on) { Switch(cull, on, GL_CULL_FACE); }
void GlStateCache::Blend(bool on) { Switch(blend, on, GL_BLEND); }
void GlStateCache::DepthTest(bool on) { Switch(depthTest, on, GL_DEPTH_TEST); }

void GlStateCache::DepthWrite(bool on) {
    if (depthWrite == static_cast<int>(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthWrite = static_cast<int>(on);
}

bool Renderer::Impl::PrepareSmoothTarget(int width, int height) {
    if (smoothSamples < 2 || width <= 0 || height <= 0) return false;
    if (smooth.Framebuffer && smooth.Width == width && smooth.Height == height) return true;
    ReleaseSmoothTarget();
    // A multisampled resolve needs the very format of the window's colour buffer.
    GLint alphaBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGenFramebuffers(1, &smooth.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, smooth.Framebuffer);
    glGenRenderbuffers(1, &smooth.ColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, smooth.ColorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, smoothSamples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, smooth.ColorBuffer);
    glGenRenderbuffers(1, &smooth.DepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, smooth.DepthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, smoothSamples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, smooth.DepthBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        EngineLog::Error("render: no multisampled frame target; edges stay hard");
        ReleaseSmoothTarget();
        smoothSamples = 0;
        return false;
    }
    smooth.Width = width;
    smooth.Height = height;
    return true;
}

void Renderer::Impl::ReleaseSmoothTarget() {
    if (smooth.Framebuffer) glDeleteFramebuffers(1, &smooth.Framebuffer);
    if (smooth.ColorBuffer) glDeleteRenderbuffers(1, &smooth.ColorBuffer);
    if (smooth.DepthBuffer) glDeleteRenderbuffers(1, &smooth.DepthBuffer);
    smooth = {};
}

void Renderer::Impl::BeginFrame(Runtime& runtime, Color clear, bool smoothEdges) {
    const Screen& screen = runtime.GetScreen();
    viewWidth = screen.Width;
    viewHeight = screen.Height;
    // Placed views keep their place only while the screen is the view's size.
    const bool placed = placement && placement->View.Width == viewWidth && placement->View.Height == viewHeight;
    frameWidth = placed ? placement->FramebufferWidth : viewWidth;
    frameHeight = placed ? placement->FramebufferHeight : viewHeight;
    viewX = placed ? placement->View.X : 0;
    viewY = placed ? placement->View.Y : 0;
    drawCalls = 0;
    state.Forget();
    state.DepthWrite(true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool bars = frameWidth != viewWidth || frameHeight != viewHeight;
    if (bars) {
        glViewport(0, 0, frameWidth, frameHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A multisampled resolve copies a rectangle to the very same place, so the target is as large
    // as the framebuffer and the view sits in it where it sits in the framebuffer.
    drawingSmooth = smoothEdges && PrepareSmoothTarget(frameWidth, frameHeight);
    if (drawingSmooth) glBindFramebuffer(GL_FRAMEBUFFER, smooth.Framebuffer);
    glViewport(viewX, viewY, viewWidth, viewHeight);
    if (bars) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewX, viewY, viewWidth, viewHeight);
    }
    glClearColor(clear.R, clear.G, clear.B, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::ResolveSmoothEdges() {
    if (!drawingSmooth) return;
    drawingSmooth = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, smooth.Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(viewX, viewY, viewX + viewWidth, viewY + viewHeight, viewX, viewY, viewX + viewWidth, viewY + viewHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::DrawCanvas(const std::vector<UiDrawItem>& items) {
    if (items.empty()) return;
    quads.Clear();
    for (const UiDrawItem& item : items) AddCanvasItem(quads, *font, item);
    state.DepthTest(false);
    state.Cull(false);
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewWidth), 0.0f, static_cast<float>(viewHeight), -1.0f, 1.0f);
    DrawBatch(quads, pixels);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* outError) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(options, outError)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render(Runtime& runtime) {
    Render(runtime, CollectCanvasDrawList(runtime.GetScene(), runtime.GetScreen()));
}

void Renderer::Render(Runtime& runtime, const std::vector<UiDrawItem>& canvas) {
    impl->shownFingerprint.reset();
    Camera* camera = Camera::Main(runtime.GetScene());
    impl->BeginFrame(runtime, camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f}, impl->effects.SmoothEdges);
    if (camera) impl->DrawWorld(runtime.GetScene(), *camera);
    impl->DrawCanvas(canvas);
    impl->ResolveSmoothEdges();
    if (GLenum code = glGetError(); code != GL_NO_ERROR) EngineLog::Error("render: GL error " + std::to_string(code));
}

bool Renderer::RenderIfChanged(Runtime& runtime) {
    const std::vector<UiDrawItem> canvas = CollectCanvasDrawList(runtime.GetScene(), runtime.GetScreen());
    const uint64_t fingerprint = impl->FrameFingerprint(runtime, canvas);
    if (impl->shownFingerprint == fingerprint) return false;
    Render(runtime, canvas);
    impl->shownFingerprint = fingerprint;
    return true;
}

void Renderer::ForgetShownFrame() { impl->shownFingerprint.reset(); }

void Renderer::RenderClear(Runtime& runtime, Color color) {
    impl->shownFingerprint.reset();
    impl->BeginFrame(runtime, color, false);
}

void Renderer::SetEffects(RenderEffects effects) { impl->effects = effects; }

void Renderer::PlaceView(int framebufferWidth, int framebufferHeight, ViewRect view) {
    impl->placement = Impl::Placement{framebufferWidth, framebufferHeight, view};
}
RenderEffects Renderer::Effects() const { return impl->effects; }
bool Renderer::DrawsSmoothEdges() const { return impl->effects.SmoothEdges && impl->smoothSamples >= 2; }

void Renderer::FramePresented() {
#ifdef __EMSCRIPTEN__
    // The browser keeps its own frames in flight, and WebGL 2 allows no waiting on a fence.
    return;
#endif
    // One frame may stay in flight, so drawing the next overlaps the driver finishing this one.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (impl->previousFrameDone) {
        auto previous = static_cast<GLsync>(impl->previousFrameDone);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(previous);
    }
    glFlush();
    impl->previousFrameDone = done;
}

int Renderer::DrawCalls() const { return impl->drawCalls; }

const FontAtlas& Renderer::Font() const { return *impl->font; }

PixelImage Renderer::ReadPixels() const {
    PixelImage image;
    if (impl->frameWidth <= 0 || impl->frameHeight <= 0) return image;
    image.Width = impl->frameWidth;
    image.Height = impl->frameHeight;
    const size_t rowBytes = static_cast<size_t>(image.Width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(image.Height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.Rgba.resize(bottomUp.size());
    for (int row = 0; row < image.Height; ++row) {
        const auto from = bottomUp.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(image.Height - 1 - row) * rowBytes);
        std::copy(from, from + static_cast<ptrdiff_t>(rowBytes), image.Rgba.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(row) * rowBytes));
    }
    // The frame as shown: the framebuffer's own alpha means nothing on screen.
    for (size_t i = 3; i < image.Rgba.size(); i += 4) image.Rgba[i] = 255;
    return image;
}

bool Renderer::WritePng(const std::string& path) const {
    const bool written = platform::WritePng(ReadPixels(), path);
    if (!written) EngineLog::Error("screenshot: cannot write '" + path + "'");
    return written;
}

}  // namespace platform
