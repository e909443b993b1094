// The procedural meshes as plain vertex data (no GL): positions and normals in the mesh's own
// units (see mesh_renderer.h for the sizes), triangles wound counter-clockwise as seen from the
// side their normal faces, in the left-handed world (so back faces can be culled).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

struct MeshVertex {
    Vec3 Position{0.0f};
    Vec3 Normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices;  // three per triangle
};

MeshData BuildMesh(MeshKind kind);

// Wall thickness of the tube mesh, as a fraction of its diameter of 1.
inline constexpr float TubeWallThickness = 0.05f;

}  // namespace platform
