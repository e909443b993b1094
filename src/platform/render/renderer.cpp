#include "platform/render/renderer.h"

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
    if (!batch.Build(BatchVertexShader, BatchFragmentShader, &error)) return fail("batch shader: " + error);
    litUniforms = {lit.Uniform("uModel"),          lit.Uniform("uViewProjection"), lit.Uniform("uNormalMatrix"),
                   lit.Uniform("uColor"),          lit.Uniform("uHighlightColor"), lit.Uniform("uShininess"),
                   lit.Uniform("uLightDirection"), lit.Uniform("uLightColor"),     lit.Uniform("uAmbientColor"),
                   lit.Uniform("uCameraPosition")};
    batchUniforms = {batch.Uniform("uViewProjection"), batch.Uniform("uFont"), batch.Uniform("uFontEdge")};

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
}

void Renderer::Impl::BeginFrame(Runtime& runtime, Color clear) {
    const Screen& screen = runtime.GetScreen();
    frameWidth = screen.Width;
    frameHeight = screen.Height;
    drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth, frameHeight);
    glDepthMask(GL_TRUE);
    glClearColor(clear.R, clear.G, clear.B, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Impl::DrawCanvas(const std::vector<UiDrawItem>& items) {
    if (items.empty()) return;
    quads.Clear();
    for (const UiDrawItem& item : items) AddCanvasItem(quads, *font, item);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(frameWidth), 0.0f, static_cast<float>(frameHeight), -1.0f, 1.0f);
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
    Camera* camera = Camera::Main(runtime.GetScene());
    impl->BeginFrame(runtime, camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f});
    if (camera) impl->DrawWorld(runtime.GetScene(), *camera);
    impl->DrawCanvas(canvas);
    if (GLenum code = glGetError(); code != GL_NO_ERROR) EngineLog::Error("render: GL error " + std::to_string(code));
}

void Renderer::RenderClear(Runtime& runtime, Color color) { impl->BeginFrame(runtime, color); }

int Renderer::DrawCalls() const { return impl->drawCalls; }

const FontAtlas& Renderer::Font() const { return *impl->font; }

PixelImage Renderer::ReadPixels() const {
    PixelImage image;
    if (impl->frameWidth <= 0 || impl->frameHeight <= 0) return image;
    image.Width = impl->frameWidth;
    image.Height = impl->frameHeight;
    const size_t rowBytes = static_cast<size_t>(image.Width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(image.Height));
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
