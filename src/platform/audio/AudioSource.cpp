/*
 * Keeps a sound emitter's settings in its own members and mirrors them into the slot it holds in
 * the AudioSystem. The setters here store first and then push, so values given before OnCreate
 * wait in the members until it sends them together. The clip is not mirrored; it travels with
 * Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"

namespace sg {

void AudioSource::OnCreate() {
    AudioSystem& audio = AudioSystem::Get();
    handle_ = audio.CreateSource();
    PushGain();
    audio.SetLoop(handle_, loop_);
    audio.SetPosition(handle_, transform().position(), spatial_);
    audio.SetFalloff(handle_, falloff_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateFrame() {
    if (spatial_) AudioSystem::Get().SetPosition(handle_, transform().position(), true);
}

void AudioSource::OnDestroy() {
    AudioSystem::Get().DestroySource(handle_);
    // Later calls with the emptied handle are ignored by the AudioSystem.
    handle_ = {};
}

// Mute, volume and mix reach the backend as one number: volume 0.8 under a mix of 0.5 gives 0.4,
// and muted gives 0 with both values kept for unmuting.
void AudioSource::PushGain() { AudioSystem::Get().SetGain(handle_, mute_ ? 0.0f : volume_ * mixGain_); }

void AudioSource::SetMixGain(float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    // Compared after clamping, so 1.5 on a mix already at 1 sends nothing.
    if (gain == mixGain_) return;
    mixGain_ = gain;
    PushGain();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushGain();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushGain();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioSystem::Get().SetLoop(handle_, loop);
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    if (handle_) AudioSystem::Get().SetPosition(handle_, transform().position(), spatial);
}

void AudioSource::SetFalloff(const AudioFalloff& falloff) {
    // The floors keep the falloff's divisor above zero: a reference distance of 0 heard at
    // distance 0 would divide 0 by 0.
    falloff_ = {std::max(falloff.referenceDistance, 0.01f), std::max(falloff.rolloff, 0.0f)};
    if (handle_) AudioSystem::Get().SetFalloff(handle_, falloff_);
}

void AudioSource::Play() {
    // A source that is switched off makes no sound, as when its object is inactive.
    if (isActiveAndEnabled()) AudioSystem::Get().Play(handle_, clip_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (isActiveAndEnabled()) AudioSystem::Get().PlayOneShot(handle_, clip, volumeScale);
}

void AudioSource::Pause() { AudioSystem::Get().SetPaused(handle_, true); }
void AudioSource::UnPause() { AudioSystem::Get().SetPaused(handle_, false); }
void AudioSource::Stop() { AudioSystem::Get().Stop(handle_); }
bool AudioSource::isPlaying() const { return AudioSystem::Get().IsPlaying(handle_); }
float AudioSource::time() const { return AudioSystem::Get().Time(handle_); }

}  // namespace sg
