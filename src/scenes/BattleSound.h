#pragma once
// How far the battle's placed sounds carry. Fighters die 400 to 1500 units from the craft: an
// explosion is heard in full within 400 units and falls off gently beyond (half as fast as plain
// inverse distance), to 0.73 of full at 700 and 0.42 at 1500, which is still well out of the
// ambiance. Even in full it peaks under the craft's own laser, hits and death, which are not
// placed. Enemy shots carry less far: a fighter firing from 300 units is a faint hiss.

#include "platform/audio/AudioFalloff.h"

namespace sg::BattleSound {

constexpr AudioFalloff kExplosionFalloff{400.0f, 0.5f};
constexpr float kExplosionVolume = 0.55f;
constexpr AudioFalloff kEnemyShotFalloff{60.0f, 1.0f};
constexpr float kEnemyShotVolume = 0.55f;

}  // namespace sg::BattleSound
