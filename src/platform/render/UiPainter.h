#pragma once
// Turns the UI model's canvases into textured quads of the frame: screen-overlay canvases in
// window pixels, camera-plane canvases on a plane in front of their camera (so in stereo they
// appear in both eyes at that depth), world-space canvases where their object is.

namespace sg {

struct RenderFrame;
class World;

class UiPainter {
public:
    static void Paint(World& world, RenderFrame& frame);
};

}  // namespace sg
