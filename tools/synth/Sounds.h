#pragma once
// The game's sounds, each a recipe of a few signal blocks. Effects are mono; music and the
// ambiance are stereo loops whose end runs seamlessly into their start.

#include <vector>

#include "Dsp.h"

namespace synth {

std::vector<double> Laser();        // a falling "pew"
std::vector<double> LaserImpact();  // a bolt striking rock: a bright crack, a thump, crackle
std::vector<double> Explosion();    // a blast: crack, roaring noise, long low rumble
std::vector<double> EnemyAlarm();   // two soft pings, played every half second
std::vector<double> Hit();          // a metallic clang on the armour
std::vector<double> ButtonClick();  // a short soft click

Stereo MenuMusic();      // slow ambient pad with bell arpeggios, 90 bpm, 8 bars
Stereo PlayMusic();      // driving beat, bass and pad, 120 bpm, 8 bars
Stereo SpaceAmbiance();  // deep drone, drifting wind-like noise, faint shimmer

}  // namespace synth
