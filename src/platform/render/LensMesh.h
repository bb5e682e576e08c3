#pragma once
// What the viewer's lens shows of one eye's half of the window: an octagon holding the whole
// barrel-distorted eye image, its corners cut where the lens shows nothing. The lens pass draws
// it and finds each pixel's point of the eye image exactly in the fragment program; a pixel the
// octagon leaves out is one the lens does not show.

#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class LensMesh {
public:
    // The screen's point p (x ±aspect, y ±1) shows the eye image's s = p g(|p|²), with
    // g(r²) = (1 + k1 r² + k2 r⁴) / (1 + k1 + k2): the eye's full height meets the top and bottom.
    // Few triangles on purpose: on a CPU rasteriser every triangle costs setup on the drawing
    // thread, and each 4 × 4 block an edge crosses is shaded once per side.
    void Build(float k1, float k2, float aspect);
    bool Matches(float k1, float k2, float aspect) const {
        return !positions_.empty() && k1 == k1_ && k2 == k2_ && aspect == aspect_;
    }
    // Whether the lens shows the half's point p (−1..1 each way): its s lies inside the eye image.
    static bool Shows(float k1, float k2, float aspect, Vec2 p);

    const std::vector<Vec2>& positions() const { return positions_; }  // on the half, −1..1
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<Vec2> positions_;
    std::vector<uint32_t> indices_;
    float k1_ = 0.0f, k2_ = 0.0f, aspect_ = 0.0f;
};

}  // namespace sg
