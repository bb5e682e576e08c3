#pragma once
// The viewer's lens as a grid over one eye's image: each vertex carries a point of the eye image
// (uv, 0..1) and where the lens shows it on that eye's half of the window (normalised device
// coordinates, −1..1). Drawing it with a plain texture read puts the barrel-distorted eye on the
// screen; what the lens does not show (the corners) the grid does not cover.

#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class LensMesh {
public:
    struct Vertex {
        Vec2 position;  // on the eye's half of the window, NDC
        Vec2 uv;        // in the eye's image
    };

    // The screen's point p (x ±aspect, y ±1) shows the eye image's s = p g(|p|²), with
    // g(r²) = (1 + k1 r² + k2 r⁴) / (1 + k1 + k2): the eye's full height meets the top and bottom.
    // 24 cells keep the grid within 0.75 px of the exact lens at 1280x720; a finer grid costs a
    // CPU rasteriser more, since every block a triangle edge crosses is shaded once per side.
    void Build(float k1, float k2, float aspect, int cells = 24);
    bool Matches(float k1, float k2, float aspect) const {
        return !vertices_.empty() && k1 == k1_ && k2 == k2_ && aspect == aspect_;
    }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    float k1_ = 0.0f, k2_ = 0.0f, aspect_ = 0.0f;
};

}  // namespace sg
