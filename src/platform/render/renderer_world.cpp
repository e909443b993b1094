// The world passes of a frame: opaque meshes (spheres, shiny, dull), the background, shadows,
// with smooth edges the spheres blended and box edges, transparent meshes, sorted sprites and
// text meshes, confetti.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

#include "platform/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "platform/runtime/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_surface.h"
#include "platform/render/particle_burst.h"
#include "platform/render/render_shaders.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sphere_shadows.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {
namespace {

// Signed distance along the view direction, not straight-line distance: from a camera at the
// origin looking along +z, the point (3, 0, 4) has depth 4, not 5. Points behind the camera come
// out negative. All the sorts below order by this value.
float Depth(const RenderView& view, Vec3 position) { return glm::dot(position - view.CameraPosition, view.CameraForward); }

}  // namespace

namespace {

// Dull materials get no highlight, so per-vertex light shows them as well as per-pixel light.
constexpr float cMatteShininess = 16.0f;

// The limit itself counts as matte, so a shininess of exactly 16 goes to the instanced matte pass.
bool IsMatte(const MeshSurface& surface) { return surface.Shininess <= cMatteShininess; }

// Starts from built-in values and lets a DirectionalLight in the scene replace them, so the passes
// have a light even in a scene without one.
SceneLight FindLight(Scene& scene) {
    // From above, to the left and the camera's side, so highlights sit off centre.
    SceneLight light;
    light.Direction = glm::normalize(Vec3(0.5f, -0.8f, 0.3f));
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    if (const DirectionalLight* found = DirectionalLight::Find(scene)) {
        // A zero direction cannot be normalized or shaded with, so the default direction stays in
        // that case while the colours are still taken.
        if (Vec3 d = found->Direction(); d != Vec3(0.0f)) light.Direction = d;
        color = found->color;
        intensity = found->intensity;
        ambient = found->ambientColor;
    }
    // Intensity scales the key light only; ambient keeps its own strength. Alpha is dropped from
    // both.
    light.Color = Vec3(color.R, color.G, color.B) * intensity;
    light.Ambient = Vec3(ambient.R, ambient.G, ambient.B);
    return light;
}

// Nearest first: the depth test then rejects hidden pixels before they are shaded.
void SortNearestFirst(std::vector<const MeshRenderer*>& list, const RenderView& view) {
    // The stable sort keeps meshes of equal depth in their scene order, so they do not swap places
    // from one frame to the next.
    std::stable_sort(list.begin(), list.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
        return Depth(view, a->GetTransform().GetPosition()) < Depth(view, b->GetTransform().GetPosition());
    });
}

}  // namespace

// Makes the program current and sets what is the same for all its meshes. The glUniform calls
// write to the current program, so the bind comes first, and DrawMesh relies on this having run
// with the same uniforms.
void Renderer::Impl::SetLight(const GlProgram& program, const MeshUniforms& u, const SceneLight& light, const RenderView& view) {
    state.Program(program);
    glUniformMatrix4fv(u.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform3f(u.LightDirection, light.Direction.x, light.Direction.y, light.Direction.z);
    glUniform3f(u.LightColor, light.Color.x, light.Color.y, light.Color.z);
    glUniform3f(u.Ambient, light.Ambient.x, light.Ambient.y, light.Ambient.z);
    glUniform3f(u.CameraPosition, view.CameraPosition.x, view.CameraPosition.y, view.CameraPosition.z);
    if (u.SmoothEdges >= 0) glUniform1f(u.SmoothEdges, effects.SmoothEdges ? 1.0f : 0.0f);
}

// Draws one mesh with its own call, using whatever program, blending and depth state the caller
// has set. The optional uniforms are sent only where the program has them, a location of -1
// meaning it does not.
void Renderer::Impl::DrawMesh(const MeshRenderer& renderer, const MeshUniforms& u) {
    const MeshSurface surface = SurfaceOf(renderer);
    const Color base = surface.Base, highlight = surface.Highlight;
    const Mat4 model = renderer.GetTransform().LocalToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
    // of (2, 1, 1) turns into (0.5, 1, 1) for normals.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.Model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(u.Color, base.R, base.G, base.B, base.A);
    if (u.Highlight >= 0) glUniform4f(u.Highlight, highlight.R, highlight.G, highlight.B, highlight.A);
    if (u.Shininess >= 0) glUniform1f(u.Shininess, std::max(surface.Shininess, 1.0f));
    if (u.Fresnel >= 0) glUniform1f(u.Fresnel, surface.Fresnel);
    // The kind's enum value is the index, so the order of meshes has to follow MeshKind, and a new
    // kind needs its own slot.
    const GpuMesh& mesh = meshes[static_cast<size_t>(renderer.mesh)];
    // A quad is one-sided geometry seen from both sides.
    state.Cull(renderer.mesh != MeshKind::Quad);
    state.VertexArray(mesh.Vao);
    // With an index buffer in the vertex array, the null pointer is a byte offset of 0 into it.
    glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void Renderer::Impl::DrawBackground(const Camera& camera) {
    // The top colour's alpha serves only as a switch: at zero or below no gradient is drawn.
    // Otherwise both colours are sent with alpha 1.
    if (camera.backgroundTopColor.A <= 0.0f) return;
    const Color bottom = camera.backgroundColor, top = camera.backgroundTopColor;
    state.Program(background);
    glUniform4f(backgroundBottom, bottom.R, bottom.G, bottom.B, 1.0f);
    glUniform4f(backgroundTop, top.R, top.G, top.B, 1.0f);
    state.DepthTest(true);
    // Depth stays as the opaque meshes left it, so the later passes are tested against those
    // meshes alone. Writing is still off on return, and DrawWorld turns it back on where it needs
    // it.
    state.DepthWrite(false);
    state.Blend(false);
    state.Cull(false);
    state.VertexArray(emptyVao);
    // Three vertices with no buffer behind them; the vertex program makes their positions from the
    // vertex index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

// Sorts the shared sphere list in place for the given pass, uploads it and draws it in one call.
// The caller sets blending and depth writing to suit the pass.
void Renderer::Impl::DrawSpheres(const SceneLight& light, const RenderView& view, SpherePass pass) {
    if (spheres.empty()) return;
    const bool farthestFirst = pass == SpherePass::Blended;
    // Instances are drawn in buffer order, so sorting the list is what gives the order within the
    // single call.
    std::sort(spheres.begin(), spheres.end(), [&](const SphereInstance& a, const SphereInstance& b) {
        const float da = Depth(view, Vec3(a.Sphere)), db = Depth(view, Vec3(b.Sphere));
        return farthestFirst ? da > db : da < db;
    });
    state.VertexArray(sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, sphereVbo);
    // Growing to twice the need keeps a slowly rising count from reallocating every frame: 10
    // spheres against room for 8 give room for 20. The old contents are lost, which is harmless
    // because the whole list is uploaded next.
    if (spheres.size() > sphereCapacity) {
        sphereCapacity = spheres.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sphereCapacity * sizeof(SphereInstance)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(spheres.size() * sizeof(SphereInstance)), spheres.data());
    state.Program(sphere);
    const SphereUniforms& u = sphereUniforms;
    glUniformMatrix4fv(u.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform3f(u.CameraPosition, view.CameraPosition.x, view.CameraPosition.y, view.CameraPosition.z);
    glUniform3f(u.CameraUp, view.CameraUp.x, view.CameraUp.y, view.CameraUp.z);
    glUniform3f(u.LightDirection, light.Direction.x, light.Direction.y, light.Direction.z);
    glUniform3f(u.LightColor, light.Color.x, light.Color.y, light.Color.z);
    glUniform3f(u.Ambient, light.Ambient.x, light.Ambient.y, light.Ambient.z);
    glUniform1i(u.Pass, static_cast<int>(pass));
    // The world size of one pixel at depth 1. With FocalY 1 the view is 2 units high there, so
    // 1000 pixels give 0.002 each. The minimum of 1 avoids dividing by zero for an empty view.
    glUniform1f(u.PixelAtUnitDepth, 2.0f / (view.FocalY * static_cast<float>(std::max(viewHeight, 1))));
    state.Cull(false);
    // Each instance is a fan of 8 vertices, which makes 6 triangles.
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 8, static_cast<GLsizei>(spheres.size()));
    ++drawCalls;
}

// Sends the dull meshes and the boxes as one array, so it has to run after the list is filled and
// before DrawDull and DrawBoxEdges, which only point into the buffer.
void Renderer::Impl::UploadInstances() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (instances.size() > instanceCapacity) {
        instanceCapacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data());
}

// Walks dull in runs of equal kind and draws each run with one call. It needs the list grouped by
// kind and UploadInstances already done.
void Renderer::Impl::DrawDull(const SceneLight& light, const RenderView& view) {
    if (dull.empty()) return;
    SetLight(matte, matteUniforms, light, view);
    // Attribute pointers take the buffer bound at the moment they are set, so this bind has to
    // precede PointInstanceAttributes.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // dull is sorted nearest first and its instances lie in that order, grouped by kind.
    for (size_t first = 0; first < dull.size();) {
        const MeshKind kind = dull[first]->mesh;
        // For the kinds Box, Box, Tube the first run is 0 to 2 and draws two instances; the next
        // starts at 2, ends at 3 and draws one.
        size_t end = first;
        while (end < dull.size() && dull[end]->mesh == kind) ++end;
        const GpuMesh& mesh = meshes[static_cast<size_t>(kind)];
        state.VertexArray(mesh.InstancedVao);
        // The draw call counts its instances from 0, so the attributes are moved to the run's
        // first instance instead.
        PointInstanceAttributes(2, first);
        // A quad is one-sided geometry seen from both sides.
        state.Cull(kind != MeshKind::Quad);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++drawCalls;
        first = end;
    }
}

// Draws the edges of the opaque boxes, shiny and dull alike, over the finished scene. Their
// instances are uploaded only with smooth edges on, so it must not be called otherwise.
void Renderer::Impl::DrawBoxEdges(const SceneLight& light, const RenderView& view) {
    if (boxes.empty()) return;
    SetLight(boxEdges, boxEdgesUniforms, light, view);
    glUniform2f(boxEdgesUniforms.ViewportSize, static_cast<float>(viewWidth), static_cast<float>(viewHeight));
    state.Cull(false);
    state.VertexArray(boxEdgesVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The boxes follow the dull meshes in the buffer: with 5 dull meshes, the first box is
    // instance 5. The order in which DrawWorld fills instances must stay in step with this.
    PointInstanceAttributes(5, dull.size());
    glDrawArraysInstanced(GL_TRIANGLES, 0, boxEdgesVertexCount, static_cast<GLsizei>(boxes.size()));
    ++drawCalls;
}

// Collects spheres as casters and boxes and tubes as receivers, turns them into soft disc quads
// and blends those over the opaque scene. Quads neither cast nor receive.
void Renderer::Impl::DrawShadows(Scene& scene, const SceneLight& light, const RenderView& view) {
    std::vector<ShadowCaster> casters;
    std::vector<ShadowSurface> surfaces;
    for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>()) {
        if (!renderer->IsVisible()) continue;
        const Transform& transform = renderer->GetTransform();
        if (renderer->mesh == MeshKind::Sphere) {
            // A see-through sphere casts no shadow, whereas boxes and tubes receive one whatever
            // their opacity.
            if (!SurfaceOf(*renderer).IsOpaque()) continue;
            const Vec3 scale = transform.GetLossyScale();
            // The sphere mesh has diameter 1, so half the largest scale is the radius: a scale of
            // (2, -3, 1) gives 1.5. The absolute values keep mirrored objects from giving a
            // negative radius.
            casters.push_back({transform.GetPosition(), 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)})});
        } else if (renderer->mesh == MeshKind::Box || renderer->mesh == MeshKind::Tube) {
            surfaces.push_back({renderer->mesh == MeshKind::Box ? ShadowSurfaceKind::BoxTop : ShadowSurfaceKind::TubeFloor,
                                transform.LocalToWorldMatrix()});
        }
    }
    quads.Clear();
    AddSphereShadows(quads, casters, surfaces, light.Direction);
    if (quads.IsEmpty()) return;
    state.DepthTest(true);
    state.DepthWrite(false);
    state.Cull(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the discs towards the camera in depth, so they win against the surface
    // they lie on. GlStateCache does not track this setting, so it is switched off again right
    // after the draw.
    glPolygonOffset(-1.0f, -2.0f);
    DrawBatch(quads, view.ViewProjection, softDiscs, softDiscUniforms);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The pass code and the fingerprint both take their view from here, so they agree on what the
// camera sees.
RenderView Renderer::Impl::ViewOf(const Camera& camera) {
    RenderView view;
    // Column vectors are multiplied from the right, so the view matrix acts first and the
    // projection second.
    view.ViewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Transform& cameraTransform = camera.GetTransform();
    view.CameraPosition = cameraTransform.GetPosition();
    const Quat turn = cameraTransform.GetRotation();
    view.CameraForward = turn * VecForward;
    view.CameraRight = turn * VecRight;
    view.CameraUp = turn * VecUp;
    view.FocalY = camera.ProjectionMatrix()[1][1];
    return view;
}

// Sorts the visible meshes into lists, uploads the instances, then draws from opaque to blended.
// Each pass relies on the depth and colours left by those before it, so their order is part of the
// result.
void Renderer::Impl::DrawWorld(Scene& scene, const Camera& camera) {
    const RenderView view = ViewOf(camera);

    state.DepthTest(true);
    // A fragment at exactly the stored depth still passes. These three settings bypass the state
    // cache and are therefore sent every time.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    state.Blend(false);
    state.DepthWrite(true);

    // The lists hold plain pointers into the scene and are rebuilt on every call; clearing keeps
    // their storage for the next frame.
    shiny.clear();
    dull.clear();
    transparent.clear();
    spheres.clear();
    boxes.clear();
    for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>()) {
        if (!renderer->IsVisible()) continue;
        const MeshSurface surface = SurfaceOf(*renderer);
        // The first match decides. A see-through sphere is therefore blended as a mesh, and an
        // opaque one that ExactSphereOf declines is drawn as a dull or shiny mesh.
        if (!surface.IsOpaque()) transparent.push_back(renderer);
        else if (std::optional<SphereInstance> exact = ExactSphereOf(*renderer)) spheres.push_back(*exact);
        else if (IsMatte(surface)) dull.push_back(renderer);
        else shiny.push_back(renderer);
        // This list is an addition to the split above: a dull box is in both dull and boxes, once
        // for its faces and once for its edges.
        if (surface.IsOpaque() && renderer->mesh == MeshKind::Box) boxes.push_back(renderer);
    }
    const SceneLight light = FindLight(scene);
    const bool smoothEdges = effects.SmoothEdges;
    // Dull meshes grouped by kind (each kind is one call), nearest first within a kind.
    SortNearestFirst(dull, view);
    // It must be stable: that is what preserves the nearest-first order inside each kind after the
    // depth sort.
    std::stable_sort(dull.begin(), dull.end(), [](const MeshRenderer* a, const MeshRenderer* b) { return a->mesh < b->mesh; });
    instances.clear();
    for (const MeshRenderer* renderer : dull) instances.push_back({renderer->GetTransform().LocalToWorldMatrix(), SurfaceOf(*renderer).Base});
    if (smoothEdges) {
        for (const MeshRenderer* box : boxes) instances.push_back({box->GetTransform().LocalToWorldMatrix(), SurfaceOf(*box).Base});
    }
    // Comes before any draw that reads the instances, and once per frame, since both users share
    // the buffer.
    UploadInstances();
    // Without smooth edges, spheres and shiny meshes (the costly pixels) come first, so the dull
    // surfaces behind them are not shaded there; with them, spheres blend their outlines over the
    // rest, so they come after it.
    if (!smoothEdges) {
        DrawSpheres(light, view, SpherePass::Plain);
        // The rasteriser's threads start on the spheres while the rest is recorded.
        glFlush();
    }
    if (!shiny.empty()) {
        SortNearestFirst(shiny, view);
        SetLight(lit, litUniforms, light, view);
        for (const MeshRenderer* renderer : shiny) DrawMesh(*renderer, litUniforms);
    }
    DrawDull(light, view);
    // After the opaque meshes, so it is drawn only where none is.
    DrawBackground(camera);
    // As above, lets the drawing recorded so far start while the blended passes are prepared.
    if (smoothEdges) glFlush();
    if (effects.Shadows) DrawShadows(scene, light, view);
    if (smoothEdges) {
        // The background pass turned blending and depth writing off, and the shadows leave writing
        // off too, so both are set again. Spheres write depth here so that sprites and transparent
        // meshes behind them stay hidden.
        state.Blend(true);
        state.DepthWrite(true);
        DrawSpheres(light, view, SpherePass::Blended);
        // Edges blend over what is behind them, so they come once all of it is drawn.
        state.DepthWrite(false);
        DrawBoxEdges(light, view);
    }

    state.Blend(true);
    state.DepthWrite(false);
    if (!transparent.empty()) {
        // Farthest first, since blending is right only over what already lies behind. Depth is
        // taken at the object's position, so meshes that cross each other are ordered as wholes.
        std::stable_sort(transparent.begin(), transparent.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
            return Depth(view, a->GetTransform().GetPosition()) > Depth(view, b->GetTransform().GetPosition());
        });
        // Transparent meshes use the lit program whatever their shininess, as the matte one is
        // drawn by instances.
        SetLight(lit, litUniforms, light, view);
        for (const MeshRenderer* renderer : transparent) DrawMesh(*renderer, litUniforms);
    }

    // The one shared batch is filled, drawn, then filled again for the confetti. Each collector
    // clears it first, so a batch has to be drawn before the next is collected.
    CollectSprites(scene, view, quads);
    state.Cull(false);
    DrawBatch(quads, view.ViewProjection);
    CollectParticles(scene, view, quads);
    DrawBatch(quads, view.ViewProjection, solids, solidUniforms);
    // Left on for the next frame, because clearing the depth buffer obeys the depth mask.
    state.DepthWrite(true);
}

// Puts sprites and texts into one list, so they can overlap each other in any order, and appends
// their quads in that order. One draw call then blends them correctly.
void Renderer::Impl::CollectSprites(Scene& scene, const RenderView& view, QuadBatch& into) const {
    struct Entry {
        const RenderComponent* Renderer;
        int Layer;
        float Depth;
    };
    const SortingLayers& layers = SortingLayers::ForScene(scene);
    std::vector<Entry> sorted;
    for (const SpriteRenderer* sprite : scene.FindAll<SpriteRenderer>()) {
        if (sprite->IsVisible()) sorted.push_back({sprite, layers.Rank(sprite->sortingLayer), Depth(view, sprite->GetTransform().GetPosition())});
    }
    for (const TextMesh* text : scene.FindAll<TextMesh>()) {
        if (text->IsVisible()) sorted.push_back({text, layers.Rank(text->sortingLayer), Depth(view, text->GetTransform().GetPosition())});
    }
    // Layer outranks order and order outranks depth: a near sprite in layer 0 is still drawn
    // before a far one in layer 1. Full ties keep collection order, sprites before texts.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Renderer->sortingOrder != b.Renderer->sortingOrder) return a.Renderer->sortingOrder < b.Renderer->sortingOrder;
        return a.Depth > b.Depth;
    });
    into.Clear();
    for (const Entry& entry : sorted) {
        const Mat4 model = entry.Renderer->GetTransform().LocalToWorldMatrix();
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(entry.Renderer)) AddSprite(into, symbols, model, *sprite);
        else if (const auto* text = dynamic_cast<const TextMesh*>(entry.Renderer)) AddTextMesh(into, *font, model, *text);
    }
}

// Bursts are appended in scene order without sorting by depth. The camera's right and up vectors
// are passed so the quads can be laid out facing it.
void Renderer::Impl::CollectParticles(Scene& scene, const RenderView& view, QuadBatch& into) const {
    into.Clear();
    for (const ParticleBurst* burst : scene.FindAll<ParticleBurst>()) {
        if (burst->Object().IsActiveInHierarchy()) AddParticles(into, burst->Particles(), view.CameraRight, view.CameraUp);
    }
}

namespace {

// FNV-1a over the bytes of plain values.
class Fingerprint {
public:
    // Works on raw bytes, so values that compare equal but differ in bits, such as 0.0 and -0.0,
    // hash differently. The order of the calls matters as well.
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const QuadBatch& batch) {
        // The count goes in first to mark where one batch ends, so the same vertices split
        // differently between two batches give another hash.
        Add(batch.Vertices().size());
        for (const BatchVertex& vertex : batch.Vertices()) Add(vertex);
    }
    uint64_t Value() const { return hash; }

private:
    // The standard 64-bit FNV starting value, which is also the hash of no data.
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

// Repeats the collecting work of a frame without drawing. Whatever else a pass comes to read has
// to be added here too, or a change in it would leave the fingerprint the same.
uint64_t Renderer::Impl::FrameFingerprint(Runtime& runtime, const std::vector<UiDrawItem>& canvas) {
    Fingerprint print;
    const Screen& screen = runtime.GetScreen();
    print.Add(screen.Width);
    print.Add(screen.Height);
    print.Add(effects.Shadows);
    print.Add(effects.SmoothEdges);
    if (placement) print.Add(*placement);
    Scene& scene = runtime.GetScene();
    // Without a main camera the world adds nothing, and only the screen, effects, placement and
    // canvas count.
    if (const Camera* camera = Camera::Main(scene)) {
        const RenderView view = ViewOf(*camera);
        print.Add(view.ViewProjection);
        print.Add(camera->backgroundColor);
        print.Add(camera->backgroundTopColor);
        const SceneLight light = FindLight(scene);
        print.Add(light.Direction);
        print.Add(light.Color);
        print.Add(light.Ambient);
        for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>()) {
            if (!renderer->IsVisible()) continue;
            print.Add(renderer->mesh);
            print.Add(renderer->GetTransform().LocalToWorldMatrix());
            print.Add(SurfaceOf(*renderer));
        }
        // Uses the same scratch batch as the drawing passes and overwrites it, so it cannot run
        // between collecting a batch and drawing it.
        CollectSprites(scene, view, quads);
        print.Add(quads);
        CollectParticles(scene, view, quads);
        print.Add(quads);
    }
    quads.Clear();
    for (const UiDrawItem& item : canvas) AddCanvasItem(quads, *font, symbols, item);
    print.Add(quads);
    return print.Value();
}

void Renderer::Impl::DrawBatch(const QuadBatch& batchQuads, const Mat4& viewProjection) {
    DrawBatch(batchQuads, viewProjection, batch, batchUniforms);
}

void Renderer::Impl::DrawBatch(const QuadBatch& batchQuads, const Mat4& viewProjection, const GlProgram& program,
                               const BatchUniforms& uniforms) {
    // Returns before touching any state, so an empty batch does not turn blending on.
    if (batchQuads.IsEmpty()) return;
    const auto& vertices = batchQuads.Vertices();
    state.VertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex));
    // The capacity counts vertices, not bytes, and doubles the need as the other buffers do.
    if (vertices.size() > batchCapacity) {
        batchCapacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchCapacity * sizeof(BatchVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    state.Program(program);
    glUniformMatrix4fv(uniforms.ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, atlasTexture);
    // The sampler takes the number of the texture unit, so this 0 has to match GL_TEXTURE0 above.
    glUniform1i(uniforms.Atlas, 0);
    glUniform1f(uniforms.AtlasEdge, FontAtlas::EdgeValue());
    // Blending is set here, but depth testing, depth writing and culling are the caller's to
    // choose.
    state.Blend(true);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls;
}

}  // namespace platform
