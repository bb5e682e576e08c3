#pragma once
// Turns the UI model's canvases into textured quads of the frame: screen-overlay canvases in
// window pixels, camera-plane canvases on a plane `planeDistance` in front of the main camera
// (so in stereo they appear in both eyes at that depth), world-space canvases where their
// object is, in every camera. A camera-plane canvas spans the camera's own field of view; in
// stereo, where each eye sees the viewer's wider one, it so keeps to the middle of the view. Text is laid out
// here: wrapped to its rectangle, aligned, with the colours of its rich-text runs.

#include <vector>

namespace sg {

class Camera;
struct RenderFrame;
class World;

class UiPainter {
public:
    // `cameras` are the frame's camera passes, in order.
    static void Paint(World& world, RenderFrame& frame, const std::vector<Camera*>& cameras);
};

}  // namespace sg
