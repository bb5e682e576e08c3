#include "audio/AudioManager.h"

#include <algorithm>

#include "game/MainManager.h"
#include "game/PlayerOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sg {

namespace {

constexpr float kFadeRate = 2.5f;       // level units per second
constexpr float kFadeOutFloor = 0.02f;  // a fade-out ends at the first step at or below it
constexpr float kLaserImpactScale = 0.4f;
// The duck takes a quarter of a second to step back under a voice and a half to come back.
constexpr float kDuckDownPerSecond = (1.0f - AudioManager::kDuckGain) / 0.25f;
constexpr float kDuckUpPerSecond = (1.0f - AudioManager::kDuckGain) / 0.5f;

// The scene must give every source; a missing one is skipped rather than crash the run.
template <class Fn>
void ForEach(const std::vector<Pair<AudioSource*, float>>& group, Fn&& fn) {
    for (const auto& member : group)
        if (member.First) fn(*member.First, member.Second);
}

void SetGroupVolume(const std::vector<Pair<AudioSource*, float>>& group, float level) {
    ForEach(group, [&](AudioSource& s, float base) { s.SetVolume(level * base); });
}

const AudioClip* PickOne(const std::vector<AudioClip>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[size_t(Random::Range(0, int(clips.size())))];
}

}  // namespace

void AudioManager::OnCreate() {
    sceneObject().SurviveSceneLoads();
    thisTransform = &transform();
    musicList.emplace_back(menuMusicSource, 0.6f);
    ambianceList.emplace_back(ambianceSource, 1.0f);
    sfxList.emplace_back(buttonClickSource, 0.7f);
    sfxList.emplace_back(fireSource, 1.0f);
    // The ambiance is an effect too: effects volume, mute and stop reach it as well.
    sfxList.emplace_back(ambianceSource, 1.0f);
    sfxList.emplace_back(painSource, 1.0f);
    sfxList.emplace_back(deadEffectSource, 1.0f);
    sfxList.emplace_back(laserImpactSource, 1.0f);
    sfxList.emplace_back(planetSource, 1.0f);
    sfxList.emplace_back(enemyAlarmSource, 0.5f);
    sfxList.emplace_back(armorHitSource, 0.5f);
    ApplyMix();
}

void AudioManager::OnFrame() {
    using Option = PlayerOptions::Option;
    const bool speaking =
        planetSource && planetSource->isPlaying() && PlayerOptions::On(Option::voiceDucking);
    const float dt = MainManager::SmartRealTime();
    duck = speaking ? std::max(kDuckGain, duck - kDuckDownPerSecond * dt)
                    : std::min(1.0f, duck + kDuckUpPerSecond * dt);
    ApplyMix();
}

void AudioManager::ApplyMix() {
    using Option = PlayerOptions::Option;
    const float music = PlayerOptions::Fraction(Option::musicVolume),
                effects = PlayerOptions::Fraction(Option::effectsVolume);
    ForEach(musicList, [&](AudioSource& s, float) { s.SetMixGain(music * duck); });
    ForEach(sfxList, [&](AudioSource& s, float) { s.SetMixGain(effects); });
    // The ambiance is an effect that a voice ducks; the narration is the voice.
    ForEach(ambianceList, [&](AudioSource& s, float) { s.SetMixGain(effects * duck); });
    if (planetSource) planetSource->SetMixGain(PlayerOptions::Fraction(Option::voiceVolume));
}

// ---- Volume and mute ----------------------------------------------------------------------------

void AudioManager::SetMusicVolume(float value) {
    musicVolume = value;
    SetGroupVolume(musicList, value);
}

void AudioManager::SetSfxVolume(float value) {
    sfxVolume = value;
    SetGroupVolume(sfxList, value);
}

void AudioManager::SetMusicMute(bool value) {
    musicMute = value;
    ForEach(musicList, [&](AudioSource& s, float) {
        s.SetMute(value);
        if (s.mute()) s.Stop();
    });
}

void AudioManager::SetSfxMute(bool value) {
    sfxMute = value;
    ForEach(sfxList, [&](AudioSource& s, float) {
        s.SetMute(value);
        if (s.mute()) s.Stop();
    });
}

// ---- Groups -------------------------------------------------------------------------------------

void AudioManager::StopAll(bool stopSfx, bool stopMusic) {
    if (stopSfx) ForEach(sfxList, [](AudioSource& s, float) { s.Stop(); });
    if (stopMusic) {
        ForEach(musicList, [](AudioSource& s, float) { s.Stop(); });
        ForEach(ambianceList, [](AudioSource& s, float) { s.Stop(); });
    }
}

void AudioManager::FadeIn() {
    FadeInOnlyMusic();
    FadeInOnlySfx();
}

void AudioManager::FadeInOnlyMusic() {
    fadeMusicVolume = 0.0f;
    StartSequence(MusicFadeIn());
}

void AudioManager::FadeInOnlySfx() {
    fadeSfxVolume = 0.0f;
    StartSequence(SfxFadeIn());
}

void AudioManager::FadeOutOnlyMusic() {
    fadeMusicVolume = musicVolume;
    StartSequence(MusicFadeOut());
}

void AudioManager::FadeOutOnlySfx() {
    fadeSfxVolume = sfxVolume;
    StartSequence(SfxFadeOut());
}

void AudioManager::StepUp(float& level, float target, const Group& group, bool start, bool logMusic) {
    level = std::min(target, level + MainManager::SmartRealTime() * kFadeRate);
    ForEach(group, [&](AudioSource& s, float base) {
        s.SetVolume(level * base);
        if (!start || s.isPlaying()) return;
        s.Play();
        // A silent (missing) clip never starts; it must not log a start on every fade step.
        if (logMusic && s.isPlaying()) Log::Info("audio: music start %s", s.clip().name().c_str());
    });
}

// Each fade tests its condition before every step, the first one included, and steps in the
// frame it is started in. Two fades on one group step the same level, so they add up.
Sequence AudioManager::MusicFadeIn() {
    while (fadeMusicVolume < musicVolume) {
        StepUp(fadeMusicVolume, musicVolume, musicList, true, true);
        co_await NextFrame();
    }
}

Sequence AudioManager::SfxFadeIn() {
    while (fadeSfxVolume < sfxVolume) {
        StepUp(fadeSfxVolume, sfxVolume, sfxList, false, false);
        co_await NextFrame();
    }
}

Sequence AudioManager::AmbianceFadeIn() {
    while (fadeAmbianceVolume < ambianceVolume) {
        StepUp(fadeAmbianceVolume, ambianceVolume, ambianceList, true, false);
        co_await NextFrame();
    }
}

void AudioManager::StepDown(float& level, const Group& group, bool stopOnlyPlaying) {
    level = std::max(0.0f, level - MainManager::SmartRealTime() * kFadeRate);
    const bool atFloor = level <= kFadeOutFloor;
    ForEach(group, [&](AudioSource& s, float base) {
        s.SetVolume(level * base);
        if (atFloor && (!stopOnlyPlaying || s.isPlaying())) s.Stop();
    });
}

Sequence AudioManager::MusicFadeOut() {
    while (fadeMusicVolume > kFadeOutFloor) {
        StepDown(fadeMusicVolume, musicList, true);
        co_await NextFrame();
    }
}

// Unlike the music's, it stops every effect at the end, a paused one too.
Sequence AudioManager::SfxFadeOut() {
    while (fadeSfxVolume > kFadeOutFloor) {
        StepDown(fadeSfxVolume, sfxList, false);
        co_await NextFrame();
    }
}

// ---- Music and ambiance -------------------------------------------------------------------------

void AudioManager::PlayMenuMusic() {
    thisTransform->SetLocalPosition(Vec3(0.0f));
    if (!menuMusicSource || menuMusicSource->isPlaying()) return;
    StopMenuMusic();  // a paused source then starts again from the beginning
    FadeInOnlyMusic();
}

void AudioManager::PauseMenuMusic() {
    if (menuMusicSource) menuMusicSource->Pause();
}

void AudioManager::StopMenuMusic() {
    if (menuMusicSource) menuMusicSource->Stop();
}

void AudioManager::PlayAmbiance() {
    if (!ambianceSource || ambianceSource->isPlaying()) return;
    FadeInOnlyAmbiance();
}

void AudioManager::FadeInOnlyAmbiance() {
    fadeAmbianceVolume = 0.0f;
    StartSequence(AmbianceFadeIn());
}

void AudioManager::StopAmbiance() {
    if (ambianceSource && ambianceSource->isPlaying()) ambianceSource->Stop();
}

void AudioManager::PauseAmbiance() {
    if (ambianceSource && ambianceSource->isPlaying()) ambianceSource->Pause();
}

// ---- Effects ------------------------------------------------------------------------------------

void AudioManager::PlayButtonClick() {
    if (buttonClickSource) buttonClickSource->Play();
}

void AudioManager::PlayFire() {
    if (fireSource) fireSource->Play();
}

void AudioManager::PlayPain() {
    if (!painSource || painSource->isPlaying()) return;
    if (const AudioClip* clip = PickOne(painSound)) painSource->PlayOneShot(*clip, 1.0f);
}

void AudioManager::PlayDeadEffect() {
    if (!deadEffectSource) return;
    if (const AudioClip* clip = PickOne(deadEffectSounds)) deadEffectSource->PlayOneShot(*clip, 1.0f);
}

void AudioManager::PlayLaserImpact() {
    if (laserImpactSource) laserImpactSource->PlayOneShot(laserImpactSource->clip(), kLaserImpactScale);
}

void AudioManager::PlayPlanet(Enums::Planet planet) {
    if (!planetSource || planetSource->isPlaying()) return;
    const int index = int(planet);
    // A value outside the enumeration plays whatever clip the source already holds.
    if (index >= 0 && index < 10 && size_t(index) < planetSounds.size())
        planetSource->SetClip(planetSounds[size_t(index)]);
    planetSource->Play();
    // A narration that cannot play (a missing clip) starts nothing the log should claim.
    if (planetSource->isPlaying())
        Log::Info("audio: narration %s start", planetSource->clip().name().c_str());
}

void AudioManager::StopPlanet() {
    if (!planetSource || !planetSource->isPlaying()) return;
    planetSource->Stop();
    Log::Info("audio: narration %s stop", planetSource->clip().name().c_str());
}

void AudioManager::PlayEnemyAlarm() {
    if (enemyAlarmSource) enemyAlarmSource->PlayOneShot(enemyAlarmSource->clip(), 1.0f);
}

void AudioManager::StopEnemyAlarm() {
    if (enemyAlarmSource && enemyAlarmSource->isPlaying()) enemyAlarmSource->Stop();
}

void AudioManager::PlayArmorHit() {
    if (armorHitSource) armorHitSource->Play();
}

}  // namespace sg
