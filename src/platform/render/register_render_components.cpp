/*
 * Passes one registry to each render component's own registration function in turn. A further
 * component needs its header included here and its call added, or scenes cannot name it through
 * this registration.
 */
#include "platform/render/register_render_components.h"

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    RegisterCamera(registry);
    RegisterDirectionalLight(registry);
    RegisterMeshRenderer(registry);
    RegisterSpriteRenderer(registry);
    RegisterTextMesh(registry);
    RegisterParticleBurst(registry);
}

}  // namespace platform
