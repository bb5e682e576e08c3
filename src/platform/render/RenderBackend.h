#pragma once
// Where a gathered frame goes: OpenGL in the game, nothing in headless runs and logic tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace sg {

class Mesh;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool draws() const = 0;  // false: the renderer skips gathering draw data
    virtual void Execute(const RenderFrame& frame, RenderStats& stats) = 0;
    // Makes a mesh's GPU side now, as the scene that draws it is built, so that its first draw
    // in play (an effect's first showing) allocates nothing.
    virtual void Prepare(const Mesh& mesh) { (void)mesh; }
    // The last frame's pixels, RGBA, top row first; false when there are none.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace sg
