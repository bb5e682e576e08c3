#pragma once
// Where the game's sounds are: the clips the build makes (tools/synth and espeak-ng) and the
// narration texts beside them, in one directory:
//   Laser.wav LaserImpact.wav Explosion.wav EnemyAlarm.wav Hit.wav ButtonClick.wav
//   MenuMusic.wav PlayMusic.wav SpaceAmbiance.wav
//   narration/<Body>.wav narration/<Body>.txt   (Body: Sun, Mercury, … Pluto)
// The directory is $SG_AUDIO_DIR when set, else the installed game's (DataDir), else the build
// tree's assets/audio. A clip may come as X.ogg in place of X.wav (the browser build packages
// Ogg Vorbis); the .ogg is taken first.
// A build may name a folder of it whose files come after start (SG_AUDIO_LATE_DIR: the browser
// build's page fetches the narrations once the game runs); its clips are deferred, read at
// their first play once there (AudioClip::Deferred).

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sg {

class AudioAssets {
public:
    static std::string Dir();
    static std::string Path(std::string_view file);  // Dir()/file
    static AudioClip Load(std::string_view file);    // a silent clip, with a warning, if missing
    static AudioClip Narration(std::string_view body);
    // The spoken text of a body (the narration's subtitle); empty, with a warning, if missing.
    static std::string NarrationText(std::string_view body);
};

}  // namespace sg
