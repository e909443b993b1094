#include "platform/render/mesh_builder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

class Builder {
public:
    uint32_t Vertex(Vec3 position, Vec3 normal) {
        mesh.Vertices.push_back({position, glm::normalize(normal)});
        return static_cast<uint32_t>(mesh.Vertices.size() - 1);
    }
    // Winds the triangle so that it is front-facing from the side its normals point to. In a
    // left-handed world that is where cross(b - a, c - a) points away from the normal.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh.Vertices;
        Vec3 normal = v[a].Normal + v[b].Normal + v[c].Normal;
        Vec3 winding = glm::cross(v[b].Position - v[a].Position, v[c].Position - v[a].Position);
        if (glm::dot(winding, normal) > 0.0f) std::swap(b, c);
        mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(mesh); }

private:
    MeshData mesh;
};

MeshData Sphere() {
    // Triangle setup dominates a software rasteriser's frame; at a ball's size on a phone screen
    // 20 x 10 keeps the outline round (per-pixel lighting hides the facets) at half the cost of 36 x 18.
    constexpr int segments = 20;
    constexpr int rings = 10;
    constexpr float radius = 0.5f;
    Builder b;
    for (int ring = 0; ring <= rings; ++ring) {
        float theta = glm::pi<float>() * static_cast<float>(ring) / rings;
        for (int segment = 0; segment <= segments; ++segment) {
            float phi = glm::two_pi<float>() * static_cast<float>(segment) / segments;
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.Vertex(n * radius, n);
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            uint32_t a = static_cast<uint32_t>(ring * (segments + 1) + segment);
            uint32_t c = a + segments + 1;
            if (ring != 0) b.Triangle(a, c, a + 1);
            if (ring != rings - 1) b.Triangle(a + 1, c, c + 1);
        }
    }
    return b.Take();
}

MeshData Box() {
    Builder b;
    const Vec3 axes[3] = {VecRight, VecUp, VecForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n = axes[axis] * sign;
            Vec3 u = axes[(axis + 1) % 3];
            Vec3 v = axes[(axis + 2) % 3];
            Vec3 centre = n * 0.5f;
            uint32_t i0 = b.Vertex(centre - u * 0.5f - v * 0.5f, n);
            uint32_t i1 = b.Vertex(centre + u * 0.5f - v * 0.5f, n);
            uint32_t i2 = b.Vertex(centre + u * 0.5f + v * 0.5f, n);
            uint32_t i3 = b.Vertex(centre - u * 0.5f + v * 0.5f, n);
            b.Quad(i0, i1, i2, i3);
        }
    }
    return b.Take();
}

// Walls of thickness TubeWallThickness from y −0.5 to 0.5 with a rim at the top and a solid
// bottom, so balls can be seen standing inside.
MeshData Tube() {
    constexpr int segments = 24;
    constexpr float outer = 0.5f;
    constexpr float inner = 0.5f - TubeWallThickness;
    constexpr float bottom = -0.5f;
    constexpr float top = 0.5f;
    constexpr float floor = bottom + TubeWallThickness;
    Builder b;
    auto ring = [&](float radius, float y, float normalSign) {
        std::vector<uint32_t> ids;
        for (int s = 0; s <= segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / segments;
            Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            ids.push_back(b.Vertex(Vec3(radial.x * radius, y, radial.z * radius), radial * normalSign));
        }
        return ids;
    };
    auto wall = [&](const std::vector<uint32_t>& low, const std::vector<uint32_t>& high) {
        for (int s = 0; s < segments; ++s) b.Quad(low[s], low[s + 1], high[s + 1], high[s]);
    };
    wall(ring(outer, bottom, 1.0f), ring(outer, top, 1.0f));
    wall(ring(inner, floor, -1.0f), ring(inner, top, -1.0f));
    // Rim and the two faces of the bottom: flat rings and discs.
    auto flat = [&](float radius, float y, Vec3 normal) {
        std::vector<uint32_t> ids;
        for (int s = 0; s <= segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / segments;
            ids.push_back(b.Vertex(Vec3(std::cos(phi) * radius, y, std::sin(phi) * radius), normal));
        }
        return ids;
    };
    {
        auto outerRim = flat(outer, top, VecUp);
        auto innerRim = flat(inner, top, VecUp);
        wall(innerRim, outerRim);
    }
    for (auto [y, normal] : {std::pair{bottom, -VecUp}, std::pair{floor, VecUp}}) {
        uint32_t centre = b.Vertex(Vec3(0.0f, y, 0.0f), normal);
        auto edge = flat(y == bottom ? outer : inner, y, normal);
        for (int s = 0; s < segments; ++s) b.Triangle(centre, edge[s], edge[s + 1]);
    }
    return b.Take();
}

MeshData Quad() {
    Builder b;
    Vec3 n = -VecForward;
    uint32_t i0 = b.Vertex({-0.5f, -0.5f, 0.0f}, n);
    uint32_t i1 = b.Vertex({0.5f, -0.5f, 0.0f}, n);
    uint32_t i2 = b.Vertex({0.5f, 0.5f, 0.0f}, n);
    uint32_t i3 = b.Vertex({-0.5f, 0.5f, 0.0f}, n);
    b.Quad(i0, i1, i2, i3);
    return b.Take();
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere: return Sphere();
        case MeshKind::Box: return Box();
        case MeshKind::Tube: return Tube();
        case MeshKind::Quad: return Quad();
    }
    return Sphere();
}

}  // namespace platform
