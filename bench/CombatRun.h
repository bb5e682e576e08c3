#pragma once
// Benchmark support for the play scene's battle: a run set up as a hands-free VR space combat,
// and a scripted player who follows the radar.

namespace sg {
class Engine;
}

namespace bench {

// Every scene registered and the cardboard viewer loaded, as a run that starts past the
// start-up scene has them, with the game set for a VR combat on the automatic controller.
void SetUpCombatRun(sg::Engine& engine);

// The next frame's head turns to the nearest fighter. A one-line script each time, so the
// timed frames see none of a long script's bookkeeping.
void AimAtNearestFighter(sg::Engine& engine);

}  // namespace bench
