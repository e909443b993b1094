// The renderer's GL state and passes (renderer-internal; GL handles as plain integers).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/exact_sphere.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/render/quad_batch.h"
#include "platform/render/symbol_atlas.h"
#include "platform/render/renderer.h"

namespace platform {

class Camera;
class MeshRenderer;
class Scene;

struct GpuMesh {
    unsigned int Vao = 0, Vbo = 0, Ibo = 0;
    unsigned int InstancedVao = 0;  // the same vertices with the instance buffer's attributes
    int IndexCount = 0;
};

// One mesh of many drawn in one call: the attributes each instance brings.
struct MeshInstance {
    Mat4 Model{1.0f};
    Color Base;
};

// The camera's view of the frame, as the passes need it.
struct RenderView {
    Mat4 ViewProjection{1.0f};
    Vec3 CameraPosition{0.0f};
    Vec3 CameraForward{0.0f, 0.0f, 1.0f};
    Vec3 CameraRight{1.0f, 0.0f, 0.0f};
    Vec3 CameraUp{0.0f, 1.0f, 0.0f};
    float FocalY = 1.0f;  // the projection's y scale: 1 / tan(half the field of view)
};

// The scene's key light and ambient, as the mesh programs take them.
struct SceneLight {
    Vec3 Direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Vec3 Color{1.0f};                   // times its intensity
    Vec3 Ambient{0.4f};
};

// GL state the passes change, remembered so that a value already set is not sent again.
class GlStateCache {
public:
    void Forget() { *this = GlStateCache{}; }
    void Program(const GlProgram& program);
    void VertexArray(unsigned int vao);
    void Cull(bool on);
    void Blend(bool on);
    void DepthTest(bool on);
    void DepthWrite(bool on);

private:
    const GlProgram* program = nullptr;
    long vao = -1;
    int cull = -1, blend = -1, depthTest = -1, depthWrite = -1;
};

struct Renderer::Impl {
    struct MeshUniforms {
        int Model = -1, ViewProjection = -1, NormalMatrix = -1, Color = -1, Highlight = -1, Shininess = -1, Fresnel = -1;
        int LightDirection = -1, LightColor = -1, Ambient = -1, CameraPosition = -1, ViewportSize = -1, SmoothEdges = -1;
    };
    struct SphereUniforms {
        int ViewProjection = -1, CameraPosition = -1, CameraUp = -1, Pass = -1;
        int LightDirection = -1, LightColor = -1, Ambient = -1, PixelAtUnitDepth = -1;
    };
    struct BatchUniforms {
        int ViewProjection = -1, Atlas = -1, AtlasEdge = -1;
    };

    std::unique_ptr<FontAtlas> font;
    SymbolAtlas symbols;
    GlProgram lit;
    GlProgram matte;
    GlProgram boxEdges;
    GlProgram sphere;
    GlProgram batch;
    GlProgram softDiscs;  // the batch's shadows
    GlProgram solids;     // the batch's confetti
    GlProgram background;
    int backgroundBottom = -1, backgroundTop = -1;
    unsigned int emptyVao = 0;  // a program that makes its own vertices still needs one bound
    MeshUniforms litUniforms;
    MeshUniforms matteUniforms;
    MeshUniforms boxEdgesUniforms;
    SphereUniforms sphereUniforms;
    BatchUniforms batchUniforms, softDiscUniforms, solidUniforms;
    std::array<GpuMesh, 4> meshes{};
    unsigned int batchVao = 0, batchVbo = 0;
    size_t batchCapacity = 0;  // vertices the buffer holds
    unsigned int sphereVao = 0, sphereVbo = 0;
    unsigned int boxEdgesVao = 0, boxEdgesVbo = 0;
    unsigned int instanceVbo = 0;
    size_t instanceCapacity = 0;  // instances the buffer holds
    int boxEdgesVertexCount = 0;
    size_t sphereCapacity = 0;  // instances the buffer holds
    unsigned int atlasTexture = 0;  // two layers: the font's glyphs, the symbols
    QuadBatch quads;  // reused every pass, so a steady frame allocates nothing
    int drawCalls = 0;
    struct Placement {
        int FramebufferWidth = 0, FramebufferHeight = 0;
        ViewRect View;
    };
    std::optional<Placement> placement;
    // Of the last frame drawn: the framebuffer, and the view in it.
    int frameWidth = 0, frameHeight = 0;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    RenderEffects effects;
    GlStateCache state;
    void* previousFrameDone = nullptr;  // a GLsync
    std::optional<uint64_t> shownFingerprint;  // of the frame drawn last by RenderIfChanged
    // Reused by the world pass.
    std::vector<const MeshRenderer*> shiny, dull, transparent;
    std::vector<SphereInstance> spheres;
    std::vector<const MeshRenderer*> boxes;  // opaque boxes, for their edges
    std::vector<MeshInstance> instances;     // this frame's dull meshes, then its boxes

    bool Init(const RendererOptions& options, std::string* outError);
    ~Impl();

    // Clears the view to clear, or only its depth when nothing is given.
    void BeginFrame(Runtime& runtime, std::optional<Color> clear);
    // Steps 2 to 5 of a frame, through camera.
    void DrawWorld(Scene& scene, const Camera& camera);
    void DrawCanvas(const std::vector<UiDrawItem>& items);

    void SetLight(const GlProgram& program, const MeshUniforms& uniforms, const SceneLight& light, const RenderView& view);
    void DrawMesh(const MeshRenderer& renderer, const MeshUniforms& uniforms);
    void DrawBackground(const Camera& camera);
    // The opaque spheres in one instanced call. Plain: opaque, nearest first, hard edged.
    // Blended (smooth edges): over what was drawn behind them, farthest first, their outline
    // pixels' coverage as alpha.
    enum class SpherePass { Plain = 0, Blended = 1 };
    void DrawSpheres(const SceneLight& light, const RenderView& view, SpherePass pass);
    // The dull meshes, nearest first, one call for each kind of mesh.
    void DrawDull(const SceneLight& light, const RenderView& view);
    void DrawBoxEdges(const SceneLight& light, const RenderView& view);
    // Uploads the frame's instances.
    void UploadInstances();
    // Points the instance attributes, from location on, at the instance first.
    void PointInstanceAttributes(unsigned int location, size_t first) const;
    static RenderView ViewOf(const Camera& camera);
    // The sorted sprites and text meshes, and the confetti, as quads.
    void CollectSprites(Scene& scene, const RenderView& view, QuadBatch& into) const;
    void CollectParticles(Scene& scene, const RenderView& view, QuadBatch& into) const;
    // A hash of everything a frame draws: equal fingerprints draw equal pixels.
    uint64_t FrameFingerprint(Runtime& runtime, const std::vector<UiDrawItem>& canvas);
    void DrawShadows(Scene& scene, const SceneLight& light, const RenderView& view);
    // Uploads the batch and draws it in one call (none when empty), with the batch program or one
    // that draws only the batch's one mode.
    void DrawBatch(const QuadBatch& quads, const Mat4& viewProjection);
    void DrawBatch(const QuadBatch& quads, const Mat4& viewProjection, const GlProgram& program, const BatchUniforms& uniforms);
};

}  // namespace platform
