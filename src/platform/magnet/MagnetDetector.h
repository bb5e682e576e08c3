#pragma once
// The viewer's magnet trigger, over the compass. A static service: no object to create.
//
//   MagnetDetector::Enable(true);          clears the history and the click, compass on
//   each frame: if (MagnetDetector::CheckClick()) { act; MagnetDetector::ResetClick(); }
//
// CheckClick takes the frame's compass reading into the history the first time it is called
// in a frame (so it must be called every frame to work; the craft and the gaze pointer may
// both call it in one frame) and stays true from a detected click until ResetClick. A pull and
// release of the magnet is one click, two quick pulls are two; turning the head, a slow drift
// or a passing fridge is none. Missing, zero or non-finite readings never click and never
// poison the history (MagnetClickFilter). While disabled it takes no readings and is false.

#include "platform/magnet/MagnetClickFilter.h"

namespace sg {

class MagnetDetector {
public:
    static void Enable(bool enabled);
    static bool enabled();
    static bool CheckClick();
    static void ResetClick();
    // A viewer button the platform reports itself (a browser's WebXR `select`): one click, as
    // if detected; ignored while disabled.
    static void InjectClick();

    static const MagnetClickFilter& filter();  // for tests and diagnostics
};

}  // namespace sg
