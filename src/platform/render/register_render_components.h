// Registers the render folder's scene components: Camera, DirectionalLight, MeshRenderer,
// SpriteRenderer, TextMesh and ParticleBurst (see each header for its scene fields).
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
