#pragma once
// The shoot zone of normal mode: while any finger is on the lower-right region of the screen
// (right half, lowest 35 %) the gaze pointer's isShootButton is set; in the first frame without
// one it falls back. Written every frame, so a lost finger or a focus loss cannot leave it held,
// and in the input step, so the pointer fires in the frame the finger lands.
// The one arrow from input to combat: the flag is the pointer's own field, which this writes.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class GazeReticlePointer;

class VRUIButton : public Component {
public:
    GazeReticlePointer* gazeReticlePointer = nullptr;  // scene data

    void OnInput() override;

    // The lower-right region, strict on both edges; pixels, origin bottom-left.
    static bool InShootZone(Vec2 position, float screenWidth, float screenHeight);
};

}  // namespace sg
