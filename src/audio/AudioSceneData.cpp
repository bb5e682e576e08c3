/*
 * Turns a set of loaded clips into the audio manager's object tree. LoadClips gathers the clips
 * without touching a scene; Build then makes a root object, hangs one child under it per source
 * and stores the sources and clip lists in the manager's fields.
 */
#include "audio/AudioSceneData.h"

#include "audio/AudioManager.h"
#include "audio/PlanetNarration.h"
#include "platform/audio/AudioAssets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sg {

AudioSceneData::Clips AudioSceneData::LoadClips() {
    Clips c;
    c.menuMusic = AudioAssets::Load("MenuMusic.wav");
    c.ambiance = AudioAssets::Load("SpaceAmbiance.wav");
    c.buttonClick = AudioAssets::Load("ButtonClick.wav");
    c.fire = AudioAssets::Load("Laser.wav");
    c.laserImpact = AudioAssets::Load("LaserImpact.wav");
    c.enemyAlarm = AudioAssets::Load("EnemyAlarm.wav");
    c.armorHit = AudioAssets::Load("Hit.wav");
    // The craft's pain is the clang of its armour; its death, the blast of an explosion.
    c.pain = {c.armorHit};
    c.deadEffect = {AudioAssets::Load("Explosion.wav")};
    c.planets = PlanetNarration::LoadAll();
    return c;
}

AudioManager& AudioSceneData::Build(Scene& scene, const Clips& clips) {
    SceneObject& root = scene.CreateObject("AudioManager");
    auto source = [&](const char* name, const AudioClip& clip, bool loop) {
        // Parented to the root, so the sources move with it when PlayMenuMusic puts it back at
        // local zero.
        AudioSource& s = scene.CreateObject(name, &root.transform()).AddComponent<AudioSource>();
        s.SetClip(clip);
        s.SetLoop(loop);
        return &s;
    };
    AudioManager& m = root.AddComponent<AudioManager>();
    m.menuMusicSource = source("MenuMusic", clips.menuMusic, true);
    m.ambianceSource = source("Ambiance", clips.ambiance, true);
    m.buttonClickSource = source("ButtonClick", clips.buttonClick, false);
    m.fireSource = source("Fire", clips.fire, false);
    // Starts with an empty clip because PlayPain picks one from painSound for each cry. The death
    // source works the same way, while PlayPlanet sets its source's clip from planetSounds before
    // playing.
    m.painSource = source("Pain", AudioClip(), false);
    m.painSound = clips.pain;
    m.deadEffectSource = source("DeadEffect", AudioClip(), false);
    m.deadEffectSounds = clips.deadEffect;
    m.planetSource = source("Planet", AudioClip(), false);
    m.planetSounds = clips.planets;
    m.laserImpactSource = source("LaserImpact", clips.laserImpact, false);
    m.enemyAlarmSource = source("EnemyAlarm", clips.enemyAlarm, false);
    m.armorHitSource = source("ArmorHit", clips.armorHit, false);
    return m;
}

}  // namespace sg
