// The renderer's GL state and passes (renderer-internal; GL handles as plain integers).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/render/quad_batch.h"
#include "platform/render/renderer.h"

namespace platform {

class Camera;
class MeshRenderer;
class Scene;

struct GpuMesh {
    unsigned int Vao = 0, Vbo = 0, Ibo = 0;
    int IndexCount = 0;
};

// The camera's view of the frame, as the passes need it.
struct RenderView {
    Mat4 ViewProjection{1.0f};
    Vec3 CameraPosition{0.0f};
    Vec3 CameraForward{0.0f, 0.0f, 1.0f};
    Vec3 CameraRight{1.0f, 0.0f, 0.0f};
    Vec3 CameraUp{0.0f, 1.0f, 0.0f};
};

struct Renderer::Impl {
    struct LitUniforms {
        int Model = -1, ViewProjection = -1, NormalMatrix = -1, Color = -1, Highlight = -1, Shininess = -1;
        int LightDirection = -1, LightColor = -1, Ambient = -1, CameraPosition = -1;
    };
    struct BatchUniforms {
        int ViewProjection = -1, Font = -1, FontEdge = -1;
    };

    std::unique_ptr<FontAtlas> font;
    GlProgram lit;
    GlProgram batch;
    LitUniforms litUniforms;
    BatchUniforms batchUniforms;
    std::array<GpuMesh, 4> meshes{};
    unsigned int batchVao = 0, batchVbo = 0;
    size_t batchCapacity = 0;  // vertices the buffer holds
    unsigned int fontTexture = 0;
    QuadBatch quads;  // reused every pass, so a steady frame allocates nothing
    int drawCalls = 0;
    int frameWidth = 0, frameHeight = 0;  // of the last frame drawn

    bool Init(const RendererOptions& options, std::string* outError);
    ~Impl();

    void BeginFrame(Runtime& runtime, Color clear);
    // Steps 2 to 5 of a frame, through camera.
    void DrawWorld(Scene& scene, const Camera& camera);
    void DrawCanvas(const std::vector<UiDrawItem>& items);

    void SetLight(Scene& scene, const RenderView& view);
    void DrawMesh(const MeshRenderer& renderer, const RenderView& view);
    // Uploads the batch and draws it in one call (none when empty).
    void DrawBatch(const QuadBatch& quads, const Mat4& viewProjection);
};

}  // namespace platform
