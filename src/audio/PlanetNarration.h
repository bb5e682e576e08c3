#pragma once
// The spoken narration of each body of the solar tour: its clip (for AudioManager's
// planetSounds) and its text, the same words, for subtitles. Clips are named after their body
// ("Mars"), which is the name the run log shows.

#include <string>
#include <vector>

#include "game/Enums.h"
#include "platform/audio/AudioClip.h"

namespace sg {

class PlanetNarration {
public:
    static const char* BodyName(Enums::Planet planet);  // "Earth", "Sun", …; "" outside the enumeration
    static std::string Text(Enums::Planet planet);
    static AudioClip Clip(Enums::Planet planet);
    static std::vector<AudioClip> LoadAll();  // ten clips in Enums::Planet order
};

}  // namespace sg
