// The world passes of a frame: lit meshes (opaque, then transparent), sorted sprites and text
// meshes, confetti.
#include <algorithm>
#include "platform/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {
namespace {

Color DrawnColor(const MeshRenderer& renderer) {
    const Material* material = renderer.DrawnMaterial();
    return material && material->HasColor(MaterialColor) ? material->GetColor(MaterialColor) : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

float Depth(const RenderView& view, Vec3 position) { return glm::dot(position - view.CameraPosition, view.CameraForward); }

}  // namespace

void Renderer::Impl::SetLight(Scene& scene, const RenderView& view) {
    lit.Use();
    Vec3 direction = glm::normalize(Vec3(0.35f, -0.8f, 0.5f));  // from above, behind the camera's left
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    if (const DirectionalLight* light = DirectionalLight::Find(scene)) {
        if (Vec3 d = light->Direction(); d != Vec3(0.0f)) direction = d;
        color = light->color;
        intensity = light->intensity;
        ambient = light->ambientColor;
    }
    glUniformMatrix4fv(litUniforms.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform3f(litUniforms.LightDirection, direction.x, direction.y, direction.z);
    glUniform3f(litUniforms.LightColor, color.R * intensity, color.G * intensity, color.B * intensity);
    glUniform3f(litUniforms.Ambient, ambient.R, ambient.G, ambient.B);
    glUniform3f(litUniforms.CameraPosition, view.CameraPosition.x, view.CameraPosition.y, view.CameraPosition.z);
}

void Renderer::Impl::DrawMesh(const MeshRenderer& renderer, const RenderView&) {
    const Material* material = renderer.DrawnMaterial();
    const Color base = DrawnColor(renderer);
    const Color highlight = material && material->HasColor(MaterialHighlightColor) ? material->GetColor(MaterialHighlightColor) : base;
    const float shininess = material ? material->GetFloat(MaterialShininess, 48.0f) : 48.0f;
    const Mat4 model = renderer.GetTransform().LocalToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(litUniforms.Model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(litUniforms.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(litUniforms.Color, base.R, base.G, base.B, base.A);
    glUniform4f(litUniforms.Highlight, highlight.R, highlight.G, highlight.B, highlight.A);
    glUniform1f(litUniforms.Shininess, std::max(shininess, 1.0f));
    const GpuMesh& mesh = meshes[static_cast<size_t>(renderer.mesh)];
    // A quad is one-sided geometry seen from both sides.
    if (renderer.mesh == MeshKind::Quad) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glBindVertexArray(mesh.Vao);
    glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void Renderer::Impl::DrawWorld(Scene& scene, const Camera& camera) {
    RenderView view;
    view.ViewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Transform& cameraTransform = camera.GetTransform();
    view.CameraPosition = cameraTransform.GetPosition();
    const Quat turn = cameraTransform.GetRotation();
    view.CameraForward = turn * VecForward;
    view.CameraRight = turn * VecRight;
    view.CameraUp = turn * VecUp;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    std::vector<const MeshRenderer*> transparent;
    bool lightSet = false;
    for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>()) {
        if (!renderer->IsVisible()) continue;
        if (DrawnColor(*renderer).A < 0.999f) {
            transparent.push_back(renderer);
            continue;
        }
        if (!lightSet) {
            SetLight(scene, view);
            lightSet = true;
        }
        DrawMesh(*renderer, view);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!transparent.empty()) {
        std::stable_sort(transparent.begin(), transparent.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
            return Depth(view, a->GetTransform().GetPosition()) > Depth(view, b->GetTransform().GetPosition());
        });
        if (!lightSet) SetLight(scene, view);
        for (const MeshRenderer* renderer : transparent) DrawMesh(*renderer, view);
    }

    // Sprites and text meshes: one sorted run, drawn as one batch.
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
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Renderer->sortingOrder != b.Renderer->sortingOrder) return a.Renderer->sortingOrder < b.Renderer->sortingOrder;
        return a.Depth > b.Depth;
    });
    quads.Clear();
    for (const Entry& entry : sorted) {
        const Mat4 model = entry.Renderer->GetTransform().LocalToWorldMatrix();
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(entry.Renderer)) AddSprite(quads, model, *sprite);
        else if (const auto* text = dynamic_cast<const TextMesh*>(entry.Renderer)) AddTextMesh(quads, *font, model, *text);
    }
    glDisable(GL_CULL_FACE);
    DrawBatch(quads, view.ViewProjection);

    quads.Clear();
    for (const ParticleBurst* burst : scene.FindAll<ParticleBurst>()) {
        if (burst->Object().IsActiveInHierarchy()) AddParticles(quads, burst->Particles(), view.CameraRight, view.CameraUp);
    }
    DrawBatch(quads, view.ViewProjection);
    glDepthMask(GL_TRUE);
}

void Renderer::Impl::DrawBatch(const QuadBatch& batchQuads, const Mat4& viewProjection) {
    if (batchQuads.IsEmpty()) return;
    const auto& vertices = batchQuads.Vertices();
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex));
    if (vertices.size() > batchCapacity) {
        batchCapacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchCapacity * sizeof(BatchVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    batch.Use();
    glUniformMatrix4fv(batchUniforms.ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glUniform1i(batchUniforms.Font, 0);
    glUniform1f(batchUniforms.FontEdge, FontAtlas::EdgeValue());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls;
}

}  // namespace platform
