#pragma once
// Where a gathered frame goes: OpenGL in the game, nothing in headless runs and logic tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace sg {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool draws() const = 0;  // false: the renderer skips gathering draw data
    virtual void Execute(const RenderFrame& frame, RenderStats& stats) = 0;
    // The last frame's pixels, RGBA, top row first; false when there are none.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace sg
