#pragma once
// The one place the game makes its sounds through: menu music, combat effects, the play
// scene's ambiance, button clicks and planet narrations. Its object carries every source,
// survives all scene loads and lives for the whole run; others reach it through Instance.
//
// Sources fall into three groups that are faded, muted and stopped together (music, effects,
// ambiance). A source plays at its group's current level times its own base volume. Fades
// step once per frame at 2.5 level units per second of MainManager::SmartRealTime, so they
// keep moving while the game is paused.
//
// On top of that sits the player's mix (PlayerOptions): music, effects (with the ambiance) and
// voice each at a share of the game's level, and, while a narration speaks, music and ambiance
// ducked under it, gliding down and back up so the step is never heard as a click.

#include <vector>

#include "game/Enums.h"
#include "game/Pair.h"
#include "game/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace sg {

class Transform;

class AudioManager : public SingletonComponent<AudioManager> {
public:
    // ---- Scene data: every source must be set before creation ---------------------------------
    AudioSource* menuMusicSource = nullptr;
    AudioSource* buttonClickSource = nullptr;
    AudioSource* fireSource = nullptr;
    AudioSource* ambianceSource = nullptr;
    AudioSource* painSource = nullptr;
    std::vector<AudioClip> painSound;  // at least one
    AudioSource* deadEffectSource = nullptr;
    std::vector<AudioClip> deadEffectSounds;  // at least one
    AudioSource* planetSource = nullptr;
    std::vector<AudioClip> planetSounds;  // ten, in Enums::Planet order (the Sun eighth)
    AudioSource* laserImpactSource = nullptr;
    AudioSource* enemyAlarmSource = nullptr;
    AudioSource* armorHitSource = nullptr;

    // ---- Volume and mute (no clamping; the fade levels are left alone) -------------------------
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value);
    float SfxVolume() const { return sfxVolume; }
    void SetSfxVolume(float value);
    bool MusicMute() const { return musicMute; }
    void SetMusicMute(bool value);  // muting stops the group; unmuting restarts nothing
    bool SfxMute() const { return sfxMute; }
    void SetSfxMute(bool value);

    // ---- Groups --------------------------------------------------------------------------------
    void StopAll(bool stopSfx, bool stopMusic);  // stopMusic takes the ambiance too
    void FadeIn();                               // music and effects from 0
    void FadeInOnlyMusic();
    void FadeInOnlySfx();
    void FadeOutOnlyMusic();
    void FadeOutOnlySfx();

    // ---- Music and ambiance --------------------------------------------------------------------
    void PlayMenuMusic();  // back at local (0, 0, 0); from the start unless already playing
    void PlayAmbiance();   // fades in unless already playing
    void FadeInOnlyAmbiance();
    void StopAmbiance();
    void PauseAmbiance();

    // ---- Effects -------------------------------------------------------------------------------
    void PlayButtonClick();
    void PlayFire();
    void PlayPain();  // dropped while a pain cry still sounds
    void PlayDeadEffect();
    void PlayLaserImpact();                 // at 0.4 of the source's volume
    void PlayPlanet(Enums::Planet planet);  // a narration in progress is never replaced
    void StopPlanet();
    void PlayEnemyAlarm();  // stacks: each call adds an overlapping alarm
    void StopEnemyAlarm();  // silences them all
    void PlayArmorHit();

    // 1 with no narration, down to kDuckGain while one speaks (with ducking on).
    float duckGain() const { return duck; }
    static constexpr float kDuckGain = 0.25f;  // −12 dB: the voice a clear 6 dB over the ambiance

    void OnCreate() override;
    void OnFrame() override;  // the player's mix and the ducking

private:
    void ApplyMix();

    using Group = std::vector<Pair<AudioSource*, float>>;

    void PauseMenuMusic();
    void StopMenuMusic();
    Sequence MusicFadeIn();
    Sequence SfxFadeIn();
    Sequence AmbianceFadeIn();
    Sequence MusicFadeOut();
    Sequence SfxFadeOut();
    // One step of a fade-in over a group, starting the sources that are not playing if asked.
    static void StepUp(float& level, float target, const Group& group, bool start, bool logMusic);
    // One step of a fade-out; at the floor it stops the group's sources (only those playing, if asked).
    static void StepDown(float& level, const Group& group, bool stopOnlyPlaying);

    Transform* thisTransform = nullptr;
    bool musicMute = false;
    bool sfxMute = false;
    Group musicList;
    Group sfxList;
    Group ambianceList;
    float fadeMusicVolume = 1.0f;
    float fadeSfxVolume = 1.0f;
    float musicVolume = 0.7f;
    float sfxVolume = 0.7f;
    float fadeAmbianceVolume = 1.0f;
    float ambianceVolume = 0.7f;
    float duck = 1.0f;
};

}  // namespace sg
