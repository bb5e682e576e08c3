#include "game/Palette.h"

#include "game/PlayerOptions.h"

namespace sg {

const Palette& Palette::Standard() {
    static const Palette p{
        .reticleAim = {0.0f, 1.0f, 0.0f, 1.0f},
        .reticleRest = {1.0f, 0.0f, 0.0f, 1.0f},
        .reticleStart = {1.0f, 0.3f, 0.25f, 1.0f},
        .dwellRing = {0.75f, 0.95f, 1.0f, 0.9f},
        .radarDisc = {0.05f, 0.35f, 0.2f, 0.12f},
        .radarGrid = {0.2f, 0.9f, 0.5f, 0.22f},
        .radarSweep = {0.3f, 1.0f, 0.6f, 0.45f},
        .radarCraft = {0.85f, 1.0f, 0.9f, 1.0f},
        .fighter = {0.95f, 0.4f, 0.1f, 1.0f},
        .fighterTrace = {0.9f, 0.35f, 0.1f, 0.6f},
        .rock = {0.75f, 0.75f, 0.72f, 1.0f},
        .rockTrace = {0.5f, 0.5f, 0.5f, 0.3f},
        .bolt = {0.95f, 0.9f, 0.25f, 1.0f},
        .boltTrace = {0.8f, 0.75f, 0.2f, 0.3f},
    };
    return p;
}

// After Okabe and Ito's palette: blue at rest and a bright yellow on a target (apart in hue for
// every deficiency and by far in lightness), a sky-blue dwell ring, a blue radar, and contacts
// apart in lightness: dark vermilion fighters, mid-grey rocks, pale yellow bolts.
const Palette& Palette::ColourSafe() {
    static const Palette p{
        .reticleAim = {1.0f, 0.88f, 0.1f, 1.0f},
        .reticleRest = {0.2f, 0.55f, 1.0f, 1.0f},
        .reticleStart = {0.2f, 0.55f, 1.0f, 1.0f},
        .dwellRing = {0.3f, 0.75f, 1.0f, 0.9f},
        .radarDisc = {0.05f, 0.2f, 0.45f, 0.12f},
        .radarGrid = {0.3f, 0.6f, 1.0f, 0.22f},
        .radarSweep = {0.45f, 0.75f, 1.0f, 0.45f},
        .radarCraft = {0.95f, 0.95f, 1.0f, 1.0f},
        .fighter = {0.84f, 0.3f, 0.0f, 1.0f},
        .fighterTrace = {0.84f, 0.3f, 0.0f, 0.6f},
        .rock = {0.5f, 0.5f, 0.52f, 1.0f},
        .rockTrace = {0.5f, 0.5f, 0.5f, 0.3f},
        .bolt = {1.0f, 1.0f, 0.6f, 1.0f},
        .boltTrace = {0.9f, 0.9f, 0.5f, 0.3f},
    };
    return p;
}

const Palette& Palette::Current() {
    return PlayerOptions::On(PlayerOptions::Option::colourSafePalette) ? ColourSafe() : Standard();
}

}  // namespace sg
