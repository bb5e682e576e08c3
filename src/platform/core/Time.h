#pragma once
// Read-only view of the running world's clock, as game code uses it.

namespace sg {

class Clock;

class Time {
public:
    static float deltaTime();  // scaled by timeScale
    static float unscaledDeltaTime();
    static float time();  // scaled seconds since start
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();

    static void Install(Clock* clock);  // the world installs its clock; nullptr reads as zeros
    static Clock* clock();
};

}  // namespace sg
