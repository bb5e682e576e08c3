/*
 * Finds narration clips and texts by body name, using the enumeration's value as an index into one
 * name table.
 */
#include "audio/PlanetNarration.h"

#include "platform/audio/AudioAssets.h"

namespace sg {

namespace {
constexpr int kBodies = 10;
// In the order of Enums::Planet, which is alphabetical with the Sun among the planets.
const char* const kBodyNames[kBodies] = {"Earth", "Jupiter", "Mars", "Mercury", "Neptune",
                                         "Pluto", "Saturn",  "Sun",  "Uranus",  "Venus"};
}  // namespace

const char* PlanetNarration::BodyName(Enums::Planet planet) {
    const int i = int(planet);
    // For example, 7 gives "Sun", while -1 and 10 give the empty name that Text and Clip test for.
    return i >= 0 && i < kBodies ? kBodyNames[i] : "";
}

std::string PlanetNarration::Text(Enums::Planet planet) {
    const char* body = BodyName(planet);
    return *body ? AudioAssets::NarrationText(body) : std::string();
}

AudioClip PlanetNarration::Clip(Enums::Planet planet) {
    const char* body = BodyName(planet);
    return *body ? AudioAssets::Narration(body) : AudioClip();
}

std::vector<AudioClip> PlanetNarration::LoadAll() {
    std::vector<AudioClip> clips;
    clips.reserve(kBodies);
    // Clip i belongs to enumeration value i, which is how AudioManager::PlayPlanet indexes the
    // list.
    for (int i = 0; i < kBodies; ++i) clips.push_back(Clip(Enums::Planet(i)));
    return clips;
}

}  // namespace sg
