#pragma once
// Keeps its object in a corner of a camera's view as the screen's shape changes: where it was
// laid out while the view is wide enough, and moved in to keep a margin from the view's edges
// where it is not. On the bare phone the radar rides in the view's top-right corner, and a phone
// turned upright narrows the view far more than it shortens it.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Camera;

class ViewCorner : public Component {
public:
    Camera* view = nullptr;     // its parent's camera: the object is placed in that camera's space
    Vec3 at{0.0f, 0.0f, 1.0f};  // metres, in that space: its place on a wide enough screen
    Vec2 margin{0.25f};         // metres in from the side and from the top (or bottom), at its depth

    void OnStart() override { Place(); }
    void OnFrame() override { Place(); }

private:
    void Place();
};

}  // namespace sg
