/*
 * Derives normals and a bounding sphere from a mesh's CPU data. Neither runs by itself, so call
 * them after moving vertices; only the normals step marks the mesh changed.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace sg {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    if (topology == MeshTopology::Triangles) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
            const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product's length is twice the triangle's area, so larger faces weigh more
            // in a shared vertex's sum.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Unused vertices, degenerate faces and line meshes leave a zero sum, which must not be
        // divided by.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsCenter_ = Vec3(0.0f);
        boundsRadius_ = 0.0f;
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The centre is the box's middle, not the vertex average, so the sphere holds every vertex but
    // may not be the smallest.
    boundsCenter_ = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (const Vec3& v : vertices) {
        const Vec3 d = v - boundsCenter_;
        r2 = std::fmax(r2, glm::dot(d, d));
    }
    boundsRadius_ = std::sqrt(r2);
}

}  // namespace sg
