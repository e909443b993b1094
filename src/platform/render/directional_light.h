// DirectionalLight: the scene's sun. The renderer lights meshes with the first active one (light
// travelling along the object's +z) plus an ambient term; without one, a default light falls from
// above, behind the camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class ComponentRegistry;
class Scene;

class DirectionalLight : public Component {
public:
    // Scene fields.
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};

    // World direction the light travels in (unit length).
    Vec3 Direction() const;
    // The first active light, or nullptr.
    static DirectionalLight* Find(Scene& scene);
};

void RegisterDirectionalLight(ComponentRegistry& registry);

}  // namespace platform
