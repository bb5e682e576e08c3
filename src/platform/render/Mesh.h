#pragma once
// Triangle (or line) geometry made in code. The data lives on the CPU and may be built on the
// scene-preparation worker; the renderer uploads it on the main thread the first time it is
// drawn, and again after MarkChanged().

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

enum class MeshTopology : uint8_t { Triangles, Lines };

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // empty, or one per vertex
    std::vector<Vec2> uv;       // empty, or one per vertex
    std::vector<Vec4> colors;   // empty (white), or one per vertex
    std::vector<uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
    // Hard-edged facets from the shared vertices (the normal of each face is worked out per
    // pixel), so a rock needs no duplicated vertices.
    bool flatShading = false;
    // A coarser stand-in drawn where the mesh covers less than `lodScreenFraction` of the
    // view's height (its bounding radius over its distance, scaled by the view's focal length).
    std::shared_ptr<Mesh> lod;
    float lodScreenFraction = 0.02f;

    void RecalculateNormals();  // smooth, area weighted
    void RecalculateBounds();
    void MarkChanged() { ++version_; }

    const Vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }  // of a sphere around every vertex
    uint32_t version() const { return version_; }

    // The uploaded copy, owned by the render backend that made it.
    mutable std::shared_ptr<void> gpu;
    mutable uint32_t gpuVersion = 0;

private:
    Vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
    uint32_t version_ = 1;
};

}  // namespace sg
