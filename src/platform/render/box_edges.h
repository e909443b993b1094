// The twelve edges of the box mesh (mesh_renderer.h: 1 × 1 × 1, centred) as strips for the edge
// program (render_shaders.h), which keeps only the silhouette edges and widens them into fading
// strips on screen. Pure CPU: the renderer uploads these once.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

struct BoxEdgeVertex {
    Vec3 Position{0.0f};  // this end of the edge
    Vec3 OtherEnd{0.0f};
    Vec3 FaceA{0.0f};  // the outward normals of the two faces that meet at the edge
    Vec3 FaceB{0.0f};
    float Outward = 0.0f;  // 0 on the edge, 1 at the strip's outer side
};

// Two triangles (six vertices) an edge.
std::vector<BoxEdgeVertex> BoxEdgeStrips();

}  // namespace platform
