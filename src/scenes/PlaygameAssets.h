#pragma once
// What the play scene is drawn with, made off the main thread while the loading screen runs:
// the rock shapes, the fighter, bolts, the radar's parts and the skies. Materials are cheap
// and are made with the scene.

#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Mesh;
class Texture;
struct SolarSystemArt;

struct PlaygameAssets {
    static constexpr int kRockShapes = 8;  // shared by every asteroid, so each shape is one draw

    std::array<std::shared_ptr<Mesh>, kRockShapes> rocks;
    std::shared_ptr<Mesh> fighter, bolt, skySphere, sunDisc, unitBox, quad, ring;
    std::shared_ptr<Mesh> blipFighter, blipRock, blipBolt;
    std::shared_ptr<Texture> nebula, duskNebula, chevron, vignette;
    AudioClip enemyShot, explosion;
    std::shared_ptr<SolarSystemArt> solar;  // the tour's bodies and their painted maps

    // Toward the distant sun of the dusk sky: the texture's glow and the light both come from it.
    static const Vec3 kDuskSunDirection;
    static const Vec3 kNebulaLightDirection;

    static std::shared_ptr<PlaygameAssets> Make();
    // The HUD's images by name ("chevron", "vignette"), for UI Images to use; main thread.
    static void RegisterSprites(const PlaygameAssets& assets);
};

}  // namespace sg
