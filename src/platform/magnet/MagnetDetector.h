#pragma once
// The viewer's magnet trigger, over the compass. A static service: no object to create.
//
//   MagnetDetector::Enable(true);          clears the history and the click, compass on
//   each frame: if (MagnetDetector::CheckClick()) { act; MagnetDetector::ResetClick(); }
//
// CheckClick takes one compass sample into the sliding history each call (so it must be
// called once per frame to work) and stays true from a detected click until ResetClick.
// A pull and release of the magnet is one click; turning the head, a slow drift or a passing
// field is none. Missing, zero or non-finite readings never click and never poison the history.

namespace sg {

class MagnetDetector {
public:
    static void Enable(bool enabled);
    static bool enabled();
    static bool CheckClick();
    static void ResetClick();
};

}  // namespace sg
