/*
 * Builds the GL programs, buffers and distance atlas once, then draws each frame from them. Create
 * runs Init, and a Renderer exists only if that succeeded. Render gathers the canvas items, then
 * BeginFrame places and clears the view, DrawWorld draws the scene if there is a main camera, and
 * DrawCanvas lays the UI over it. GlStateCache sits between the passes and GL, dropping state
 * changes that would alter nothing. RenderIfChanged skips a frame whose fingerprint equals the
 * last one it drew, so the other drawing calls clear that fingerprint. FramePresented belongs
 * after each present, while ReadPixels belongs before it.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/render/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/render/box_edges.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_shaders.h"
#include "platform/render/renderer_impl.h"
#include "platform/ui/canvas_draw_list.h"

namespace platform {
namespace {

// Positions and normals of the bound mesh buffer, at locations 0 and 1.
void PointMeshAttributes() {
    // An attribute pointer captures whichever buffer is bound to GL_ARRAY_BUFFER at the call, so
    // both the vertex array and the mesh's vertex buffer must be bound before this runs.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
}

// Copies the mesh into static GL buffers and records their layout in a vertex array. The caller
// owns the returned names; InstancedVao is left for Init to create.
GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.Vao);
    glBindVertexArray(mesh.Vao);
    glGenBuffers(1, &mesh.Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)), data.Vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.Ibo);
    // The index buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint32_t)), data.Indices.data(),
                 GL_STATIC_DRAW);
    PointMeshAttributes();
    // Unbound first so that a later index buffer binding cannot replace the one this vertex array
    // just recorded.
    glBindVertexArray(0);
    mesh.IndexCount = static_cast<int>(data.Indices.size());
    return mesh;
}

}  // namespace

// Stops at the first failure with its reason in outError. The order matters: the font fixes the
// size of the symbol bake and the atlas, and instanceVbo must exist before the vertex arrays that
// point into it. Whatever was created before a failure is released by the destructor when Create
// drops the Impl.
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
    if (!lit.Build(LitVertexShader, LitFragmentShader.c_str(), &error)) return fail("lit shader: " + error);
    if (!sphere.Build(SphereVertexShader, SphereFragmentShader.c_str(), &error)) return fail("sphere shader: " + error);
    if (!matte.Build(MatteVertexShader, MatteFragmentShader, &error)) return fail("matte shader: " + error);
    if (!boxEdges.Build(BoxEdgeVertexShader, BoxEdgeFragmentShader, &error)) return fail("box edge shader: " + error);
    if (!batch.Build(BatchVertexShader, BatchFragmentShader, &error)) return fail("batch shader: " + error);
    if (!background.Build(BackgroundVertexShader, MatteFragmentShader, &error)) return fail("background shader: " + error);
    backgroundBottom = background.Uniform("uBottomColor");
    backgroundTop = background.Uniform("uTopColor");
    glGenVertexArrays(1, &emptyVao);
    // The three programs share one uniform struct, filled by position, so these names must stay in
    // the order of the struct's fields.
    for (auto [program, uniforms] :
         {std::pair{&lit, &litUniforms}, std::pair{&matte, &matteUniforms}, std::pair{&boxEdges, &boxEdgesUniforms}}) {
        *uniforms = {program->Uniform("uModel"),          program->Uniform("uViewProjection"), program->Uniform("uNormalMatrix"),
                     program->Uniform("uColor"),          program->Uniform("uHighlightColor"), program->Uniform("uShininess"),
                     program->Uniform("uFresnel"),        program->Uniform("uLightDirection"), program->Uniform("uLightColor"),
                     program->Uniform("uAmbientColor"),   program->Uniform("uCameraPosition"), program->Uniform("uViewportSize"),
                     program->Uniform("uSmoothEdges")};
    }
    sphereUniforms = {sphere.Uniform("uViewProjection"), sphere.Uniform("uCameraPosition"), sphere.Uniform("uCameraUp"),
                      sphere.Uniform("uPass"),    sphere.Uniform("uLightDirection"), sphere.Uniform("uLightColor"),
                      sphere.Uniform("uAmbientColor"),   sphere.Uniform("uPixelAtUnitDepth")};
    if (!softDiscs.Build(BatchVertexShader, SoftDiscFragmentShader, &error)) return fail("shadow shader: " + error);
    if (!solids.Build(BatchVertexShader, SolidFragmentShader, &error)) return fail("confetti shader: " + error);
    // All three programs use BatchVertexShader, so they take the same vertex layout and the same
    // three uniforms; only their fragment work differs.
    for (auto [program, uniforms] : {std::pair{&batch, &batchUniforms}, std::pair{&softDiscs, &softDiscUniforms}, std::pair{&solids, &solidUniforms}}) {
        *uniforms = {program->Uniform("uViewProjection"), program->Uniform("uAtlas"), program->Uniform("uAtlasEdge")};
    }
    effects = options.Effects;

    glGenBuffers(1, &instanceVbo);
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Box, MeshKind::Tube, MeshKind::Quad}) {
        // The enum's value is the array index, so every MeshKind listed above must stay within the
        // bounds of meshes.
        GpuMesh& mesh = meshes[static_cast<size_t>(kind)];
        mesh = Upload(BuildMesh(kind));
        // A second vertex array over the same two buffers: the plain one carries only position and
        // normal, this one adds the per-instance attributes, so switching between the two needs no
        // attribute calls.
        glGenVertexArrays(1, &mesh.InstancedVao);
        glBindVertexArray(mesh.InstancedVao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
        PointMeshAttributes();
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Locations 0 and 1 are the mesh's own, so the instance matrix takes 2 to 5 and the base
        // colour 6.
        PointInstanceAttributes(2, 0);
        glBindVertexArray(0);
    }

    glGenVertexArrays(1, &batchVao);
    glBindVertexArray(batchVao);
    glGenBuffers(1, &batchVbo);
    // No data is uploaded here. The pointers below remember the buffer and not its contents, so it
    // can be filled and refilled later without touching this vertex array.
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

    glGenVertexArrays(1, &sphereVao);
    glBindVertexArray(sphereVao);
    glGenBuffers(1, &sphereVbo);
    glBindBuffer(GL_ARRAY_BUFFER, sphereVbo);
    const GLsizei sphereStride = sizeof(SphereInstance);
    struct Attribute {
        GLint Size;
        size_t Offset;
    };
    // The position in this table is the attribute location, so reordering the entries changes
    // which shader input each field feeds.
    const Attribute sphereAttributes[] = {{4, offsetof(SphereInstance, Sphere)},
                                          {4, offsetof(SphereInstance, Base)},
                                          {3, offsetof(SphereInstance, Highlight)},
                                          {2, offsetof(SphereInstance, Material)}};
    for (GLuint location = 0; location < std::size(sphereAttributes); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sphereAttributes[location].Size, GL_FLOAT, GL_FALSE, sphereStride,
                              reinterpret_cast<const void*>(sphereAttributes[location].Offset));
        // A divisor of 1 advances the attribute once per instance, so all vertices of one sphere's
        // quad read the same SphereInstance.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);

    // Baked at the font atlas's exact size because both become layers of one array texture, whose
    // layers all share a width and height.
    symbols = SymbolAtlas::Bake(font->Width(), font->Height());
    const std::vector<BoxEdgeVertex> edges = BoxEdgeStrips();
    boxEdgesVertexCount = static_cast<int>(edges.size());
    glGenVertexArrays(1, &boxEdgesVao);
    glBindVertexArray(boxEdgesVao);
    glGenBuffers(1, &boxEdgesVbo);
    glBindBuffer(GL_ARRAY_BUFFER, boxEdgesVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(BoxEdgeVertex)), edges.data(), GL_STATIC_DRAW);
    // As with the spheres, the index is the location. These five advance per vertex, so the strips
    // of one box are stored once and reused for every instance.
    const Attribute edgeAttributes[] = {{3, offsetof(BoxEdgeVertex, Position)},
                                        {3, offsetof(BoxEdgeVertex, OtherEnd)},
                                        {3, offsetof(BoxEdgeVertex, FaceA)},
                                        {3, offsetof(BoxEdgeVertex, FaceB)},
                                        {1, offsetof(BoxEdgeVertex, Outward)}};
    for (GLuint location = 0; location < std::size(edgeAttributes); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, edgeAttributes[location].Size, GL_FLOAT, GL_FALSE, sizeof(BoxEdgeVertex),
                              reinterpret_cast<const void*>(edgeAttributes[location].Offset));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The table fills locations 0 to 4, so the instance attributes start at 5: the matrix takes 5
    // to 8 and the base colour 9.
    PointInstanceAttributes(std::size(edgeAttributes), 0);
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, atlasTexture);
    // Rows of one-byte pixels are packed without padding. Under GL's default alignment of 4, an
    // atlas 510 pixels wide would be read as rows of 512 bytes, and each row would slip two pixels
    // further.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only reserves the two layers; the loop below fills them one at a time.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, font->Width(), font->Height(), 2, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // The layer constants are floats because they also travel in the batch vertex's Params.y; here
    // they are cast back to the indices 0 and 1.
    for (auto [layer, pixels] : {std::pair{BatchLayerFont, &font->Pixels()}, std::pair{BatchLayerSymbols, &symbols.Pixels()}}) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), font->Width(), font->Height(), 1, GL_RED,
                        GL_UNSIGNED_BYTE, pixels->data());
    }
    // GL's default minifying filter expects mipmaps. The atlas has none, so without this setting
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at the border from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // GL keeps an error until it is read, so this one check covers all the calls above. It also
    // reports an error that was already pending in the context before Init.
    if (GLenum code = glGetError(); code != GL_NO_ERROR) return fail("GL error " + std::to_string(code) + " while setting up the renderer");
    return true;
}

// The GL context must still be current here. Zero names are skipped, which lets this also clean up
// after an Init that stopped partway.
Renderer::Impl::~Impl() {
    for (GpuMesh& mesh : meshes) {
        if (mesh.Vao) glDeleteVertexArrays(1, &mesh.Vao);
        if (mesh.InstancedVao) glDeleteVertexArrays(1, &mesh.InstancedVao);
        if (mesh.Vbo) glDeleteBuffers(1, &mesh.Vbo);
        if (mesh.Ibo) glDeleteBuffers(1, &mesh.Ibo);
    }
    if (batchVao) glDeleteVertexArrays(1, &batchVao);
    if (batchVbo) glDeleteBuffers(1, &batchVbo);
    if (sphereVao) glDeleteVertexArrays(1, &sphereVao);
    if (sphereVbo) glDeleteBuffers(1, &sphereVbo);
    if (boxEdgesVao) glDeleteVertexArrays(1, &boxEdgesVao);
    if (boxEdgesVbo) glDeleteBuffers(1, &boxEdgesVbo);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    // FramePresented leaves its newest fence for the next call to delete; after the last call that
    // falls to the destructor.
    if (previousFrameDone) glDeleteSync(static_cast<GLsync>(previousFrameDone));
}

// Points five consecutive locations at the instance data, starting with element first. ES 3.0 has
// no draw call with a base instance, so drawing from the middle of the buffer means moving the
// offsets instead: with first = 10, instance 0 of the draw reads element 10. The target vertex
// array and the instance buffer must be bound beforehand.
void Renderer::Impl::PointInstanceAttributes(unsigned int location, size_t first) const {
    const size_t base = first * sizeof(MeshInstance);
    // A matrix takes a location for each column.
    for (unsigned int column = 0; column < 4; ++column) {
        // Column 2, for example, goes to location + 2 and starts two Vec4s into Model.
        glEnableVertexAttribArray(location + column);
        glVertexAttribPointer(location + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, Model) + column * sizeof(Vec4)));
        glVertexAttribDivisor(location + column, 1);
    }
    glEnableVertexAttribArray(location + 4);
    glVertexAttribPointer(location + 4, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, Base)));
    glVertexAttribDivisor(location + 4, 1);
}

// Compares addresses, not GL names, so a program counts as current only if it is the same
// GlProgram object.
void GlStateCache::Program(const GlProgram& next) {
    if (program == &next) return;
    next.Use();
    program = &next;
}

// Sees only the bindings made through it. A direct glBindVertexArray during a frame would leave
// the record stale, and a needed bind could then be skipped.
void GlStateCache::VertexArray(unsigned int next) {
    if (vao == static_cast<long>(next)) return;
    glBindVertexArray(next);
    vao = static_cast<long>(next);
}

namespace {

// known is 1 or 0 for the state last set. Any other value matches neither, so the GL call is made
// and the record becomes valid again.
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

// The depth mask is not a glEnable capability, so it cannot go through Switch, but it follows the
// same rule.
void GlStateCache::DepthWrite(bool on) {
    if (depthWrite == static_cast<int>(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthWrite = static_cast<int>(on);
}

// Works out where the view sits, resets the per-frame state and clears. Passing no colour clears
// only the depth, for frames whose background covers every pixel anyway. Everything drawn
// afterwards relies on the viewport set here.
void Renderer::Impl::BeginFrame(Runtime& runtime, std::optional<Color> clear) {
    const Screen& screen = runtime.GetScreen();
    viewWidth = screen.Width;
    viewHeight = screen.Height;
    // Placed views keep their place only while the screen is the view's size.
    const bool placed = placement && placement->View.Width == viewWidth && placement->View.Height == viewHeight;
    // For example, a 1280x720 view placed at Y = 40 in a 1280x800 framebuffer gives frameHeight
    // 800 and viewY 40, leaving black bars 40 pixels high below and above.
    frameWidth = placed ? placement->FramebufferWidth : viewWidth;
    frameHeight = placed ? placement->FramebufferHeight : viewHeight;
    viewX = placed ? placement->View.X : 0;
    viewY = placed ? placement->View.Y : 0;
    drawCalls = 0;
    // The cache knows only the calls made through it, and other code may have changed GL state
    // since the last frame.
    state.Forget();
    // glClear obeys the depth mask, so with writes still off from an earlier pass the depth buffer
    // would keep the old frame's values.
    state.DepthWrite(true);
    // The one blending every pass uses (when it blends): over what is there, alpha accumulating.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool bars = frameWidth != viewWidth || frameHeight != viewHeight;
    if (bars) {
        // Blackens the whole framebuffer first; the view's own clear then covers its rectangle and
        // leaves the bars.
        glViewport(0, 0, frameWidth, frameHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(viewX, viewY, viewWidth, viewHeight);
    if (bars) {
        // glClear ignores the viewport but respects the scissor, so without it the background
        // colour would spill over the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewX, viewY, viewWidth, viewHeight);
    }
    // The alpha is always 1, whatever alpha the given colour has.
    if (clear) glClearColor(clear->R, clear->G, clear->B, 1.0f);
    glClearDepthf(1.0f);
    glClear(clear ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    // Turned off again so that the scissor limits only this clear and not the drawing that
    // follows.
    glDisable(GL_SCISSOR_TEST);
}

// Turns the items into one list of quads and draws them flat over the frame. With the depth test
// off, nothing in the world can hide the UI, and among overlapping quads the one drawn later wins.
void Renderer::Impl::DrawCanvas(const std::vector<UiDrawItem>& items) {
    if (items.empty()) return;
    quads.Clear();
    for (const UiDrawItem& item : items) AddCanvasItem(quads, *font, symbols, item);
    state.DepthTest(false);
    state.Cull(false);
    // One unit is one pixel, with the origin at the view's bottom left and Y pointing up.
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewWidth), 0.0f, static_cast<float>(viewHeight), -1.0f, 1.0f);
    DrawBatch(quads, pixels);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* outError) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(options, outError)) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render(Runtime& runtime) {
    Render(runtime, CollectCanvasDrawList(runtime.GetScene(), runtime.GetScreen()));
}

void Renderer::Render(Runtime& runtime, const std::vector<UiDrawItem>& canvas) {
    // Forgotten up front because this frame may not be one RenderIfChanged asked for; when it is,
    // RenderIfChanged stores the new fingerprint afterwards.
    impl->shownFingerprint.reset();
    // Without a main camera the world is skipped, but the canvas is still drawn, over black.
    Camera* camera = Camera::Main(runtime.GetScene());
    // A gradient background covers every pixel the meshes leave, so the colour needs no clearing.
    std::optional<Color> clear = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (camera && camera->backgroundTopColor.A > 0.0f) clear.reset();
    impl->BeginFrame(runtime, clear);
    if (camera) impl->DrawWorld(runtime.GetScene(), *camera);
    impl->DrawCanvas(canvas);
    // A GL error is logged and the frame kept; the caller gets no sign of it.
    if (GLenum code = glGetError(); code != GL_NO_ERROR) EngineLog::Error("render: GL error " + std::to_string(code));
}

// The canvas is collected once and serves both the fingerprint and the drawing, so the two cannot
// disagree.
bool Renderer::RenderIfChanged(Runtime& runtime) {
    const std::vector<UiDrawItem> canvas = CollectCanvasDrawList(runtime.GetScene(), runtime.GetScreen());
    const uint64_t fingerprint = impl->FrameFingerprint(runtime, canvas);
    // An empty shownFingerprint equals no value, so the first call, and the first after a reset,
    // always draws.
    if (impl->shownFingerprint == fingerprint) return false;
    Render(runtime, canvas);
    // Must follow Render, which resets the fingerprint on entry.
    impl->shownFingerprint = fingerprint;
    return true;
}

void Renderer::ForgetShownFrame() { impl->shownFingerprint.reset(); }

void Renderer::RenderClear(Runtime& runtime, Color color) {
    // The screen no longer shows the scene, so the next RenderIfChanged has to draw even if
    // nothing changed.
    impl->shownFingerprint.reset();
    impl->BeginFrame(runtime, color);
}

void Renderer::SetEffects(RenderEffects effects) { impl->effects = effects; }

// Only stores the placement; the next BeginFrame applies it, provided the screen then has the
// view's size.
void Renderer::PlaceView(int framebufferWidth, int framebufferHeight, ViewRect view) {
    impl->placement = Impl::Placement{framebufferWidth, framebufferHeight, view};
}
RenderEffects Renderer::Effects() const { return impl->effects; }

void Renderer::FramePresented() {
#ifdef __EMSCRIPTEN__
    // The browser keeps its own frames in flight, and WebGL 2 allows no waiting on a fence.
    return;
#endif
    // One frame may stay in flight, so drawing the next overlaps the driver finishing this one.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The fence just made marks the end of the frame just presented, while the one waited on marks
    // the frame before it. After presenting frame 5 this waits for frame 4; the very first call
    // has nothing to wait for.
    if (impl->previousFrameDone) {
        auto previous = static_cast<GLsync>(impl->previousFrameDone);
        // The timeout is in nanoseconds, so the wait lasts at most one second. The result is not
        // checked: after a timeout the fence is deleted and the program carries on.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(previous);
    }
    // Hands the new fence and the commands before it to the GPU now, so that work proceeds while
    // the next frame is prepared.
    glFlush();
    impl->previousFrameDone = done;
}

// The count restarts in BeginFrame, so after RenderClear it is 0.
int Renderer::DrawCalls() const { return impl->drawCalls; }

// The reference is valid only as long as the renderer lives. The font is there on any created
// Renderer, since Init fails without one.
const FontAtlas& Renderer::Font() const { return *impl->font; }

// Reads the default framebuffer back as RGBA with the top row first. It waits for the GPU to
// finish the frame, so it is costly to call every frame.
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
    // GL returns the bottom row first, so the rows are copied in reverse: with a height of 3, rows
    // 0, 1 and 2 come from 2, 1 and 0.
    for (int row = 0; row < image.Height; ++row) {
        const auto from = bottomUp.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(image.Height - 1 - row) * rowBytes);
        std::copy(from, from + static_cast<ptrdiff_t>(rowBytes), image.Rgba.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(row) * rowBytes));
    }
    // The frame as shown: the framebuffer's own alpha means nothing on screen.
    for (size_t i = 3; i < image.Rgba.size(); i += 4) image.Rgba[i] = 255;
    return image;
}

bool Renderer::WritePng(const std::string& path) const {
    // The platform:: prefix is needed because inside the class WritePng names this method, which
    // hides the free function.
    const bool written = platform::WritePng(ReadPixels(), path);
    if (!written) EngineLog::Error("screenshot: cannot write '" + path + "'");
    return written;
}

}  // namespace platform
