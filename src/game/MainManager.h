#pragma once
// Keeps a clock of real frame time for effects that must run while the game is paused, and
// advances the advertising timer. One per run: it lives in the start-up scene and survives.

#include "platform/core/Component.h"

namespace sg {

class MainManager : public Component {
public:
    // The frame's delta time, or while paused the real gap between frames capped at 0.1 s.
    static float SmartRealTime();

    void OnCreate() override;
    void OnFrame() override;

private:
    float lastRealTime = 0.0f;
    static inline float realtime = 0.0f;
};

}  // namespace sg
