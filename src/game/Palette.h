#pragma once
// The colours of the play scene's cues: the gaze reticle at rest and on a target, the dwell
// ring, and the radar's grid and contacts. The standard palette is the game's own; the
// colour-safe one (the player's option) never tells two cues apart by red against green alone:
// blues against yellows and oranges, and a clear step of lightness between any two cues, so
// each stays distinct with any of the common colour-vision deficiencies.

#include "platform/core/MathUtil.h"

namespace sg {

struct Palette {
    Vec4 reticleAim, reticleRest, reticleStart;  // start: the ring before the pointer's first frame
    Vec4 dwellRing;
    Vec4 radarDisc, radarGrid, radarSweep, radarCraft;
    Vec4 fighter, fighterTrace;  // a contact's blip, and its bearing line and stalk
    Vec4 rock, rockTrace;
    Vec4 bolt, boltTrace;

    static const Palette& Standard();
    static const Palette& ColourSafe();
    static const Palette& Current();  // by the player's option
};

}  // namespace sg
