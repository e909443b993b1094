/*
 * Builds the edge strips by taking each axis in turn with the four sign pairs of the other two,
 * which gives 12 edges and 72 vertices.
 */
#include "platform/render/box_edges.h"

namespace platform {

std::vector<BoxEdgeVertex> BoxEdgeStrips() {
    std::vector<BoxEdgeVertex> vertices;
    const Vec3 axes[3] = {VecRight, VecUp, VecForward};
    // An edge runs along one axis; the faces meeting there face along the other two.
    for (int along = 0; along < 3; ++along) {
        const Vec3 a = axes[(along + 1) % 3], b = axes[(along + 2) % 3];
        for (float signA : {-1.0f, 1.0f}) {
            for (float signB : {-1.0f, 1.0f}) {
                const Vec3 faceA = a * signA, faceB = b * signB;
                // For along = 0 and signs -1, +1 the middle is (0, -0.5, 0.5), and the ends lie at
                // x = -0.5 and 0.5.
                const Vec3 middle = (faceA + faceB) * 0.5f;
                const Vec3 p = middle - axes[along] * 0.5f, q = middle + axes[along] * 0.5f;
                const BoxEdgeVertex p0{p, q, faceA, faceB, 0.0f}, p1{p, q, faceA, faceB, 1.0f};
                // Position and OtherEnd swap here, so the direction towards OtherEnd is reversed
                // at this end.
                const BoxEdgeVertex q0{q, p, faceA, faceB, 0.0f}, q1{q, p, faceA, faceB, 1.0f};
                vertices.insert(vertices.end(), {p0, q0, q1, p0, q1, p1});
            }
        }
    }
    return vertices;
}

}  // namespace platform
