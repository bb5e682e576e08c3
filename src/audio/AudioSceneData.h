#pragma once
// The audio manager's object as the start-up scene sets it up: one child object per source
// with its clip, music and ambiance looping, every field of AudioManager filled.
//
//   prepare (any thread):  auto clips = AudioSceneData::LoadClips();
//   build (main thread):   AudioSceneData::Build(scene, clips);
//
// Build must run inside a scene build, so that AudioManager's creation step (which sorts the
// sources into groups) runs after its fields are set.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace sg {

class AudioManager;
class Scene;

class AudioSceneData {
public:
    struct Clips {
        AudioClip menuMusic, ambiance, buttonClick, fire, laserImpact, enemyAlarm, armorHit;
        std::vector<AudioClip> pain, deadEffect, planets;
    };

    static Clips LoadClips();  // the build's generated clips; a missing file plays as silence
    static AudioManager& Build(Scene& scene, const Clips& clips);
};

}  // namespace sg
