// What a mesh renderer's material asks of the lit programs, with the defaults of a material that
// does not say (renderer-internal).
#pragma once

#include "platform/core/math.h"

namespace platform {

class MeshRenderer;

struct MeshSurface {
    Color Base{1.0f, 1.0f, 1.0f, 1.0f};       // "_Color"
    Color Highlight{1.0f, 1.0f, 1.0f, 1.0f};  // "_HColor", else the base colour
    float Shininess = 48.0f;                  // "_Shininess"
    float Fresnel = 0.0f;                     // "_Fresnel"

    bool IsOpaque() const { return Base.A >= 0.999f; }
};

MeshSurface SurfaceOf(const MeshRenderer& renderer);

}  // namespace platform
