/*
 * Passes calls on to the one installed clock, narrowing its running times to float, and supplies
 * fixed answers while there is none.
 */
#include "platform/core/Time.h"

#include "platform/core/Clock.h"

namespace sg {

namespace {
// Not owned: a clock has to be replaced here, by nullptr or another one, before it is destroyed.
Clock* gClock = nullptr;
}

void Time::Install(Clock* clock) { gClock = clock; }
Clock* Time::clock() { return gClock; }

float Time::deltaTime() { return gClock ? gClock->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return gClock ? gClock->unscaledDeltaTime() : 0.0f; }
float Time::time() { return gClock ? float(gClock->time()) : 0.0f; }
float Time::unscaledTime() { return gClock ? float(gClock->unscaledTime()) : 0.0f; }
float Time::realtimeSinceStartup() { return gClock ? float(gClock->realtimeSinceStartup()) : 0.0f; }
// Without a clock the step is 0.02 s, 50 steps a second, not zero.
float Time::fixedDeltaTime() { return gClock ? gClock->fixedDeltaTime() : 0.02f; }
float Time::timeScale() { return gClock ? gClock->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
    if (gClock) gClock->SetTimeScale(scale);
}
long Time::frameCount() { return gClock ? gClock->frameCount() : 0; }

}  // namespace sg
