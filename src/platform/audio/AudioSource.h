#pragma once
// A sound emitter on a scene object. Settings may be given before the component is created
// (scene builders do); the source reaches the AudioSystem from OnCreate to OnDestroy.
//
// Play starts the assigned clip from its beginning; PlayOneShot sounds a clip alongside, at
// volume × volumeScale, without replacing the assigned one; Stop silences both; isPlaying is
// true while anything started here still sounds (and not while paused). A muted source keeps
// playing, unheard. Deactivating the object or disabling the component stops it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFalloff.h"
#include "platform/audio/AudioSourceHandle.h"
#include "platform/core/Component.h"

namespace sg {

class AudioSource : public Component {
public:
    // ---- Settings ------------------------------------------------------------------------------
    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }  // heard from the next Play
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0…1
    // The player's mix on top of the volume (a group's level, ducking under a voice), 0…1; the
    // volume reads as set, so the game's own fades know nothing of it.
    float mixGain() const { return mixGain_; }
    void SetMixGain(float gain);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool spatial() const { return spatial_; }  // heard from the object's place, else everywhere alike
    void SetSpatial(bool spatial);
    // Fit to the distances a spatial sound is meant to carry; the default suits a room's.
    const AudioFalloff& falloff() const { return falloff_; }
    void SetFalloff(const AudioFalloff& falloff);

    // ---- Playback ------------------------------------------------------------------------------
    void Play();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    float time() const;  // seconds into the assigned clip

    AudioSourceHandle handle() const { return handle_; }

    // ---- Hooks ---------------------------------------------------------------------------------
    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;  // a spatial source follows its object
    void OnDestroy() override;

private:
    void PushGain();

    AudioClip clip_;
    float volume_ = 1.0f;
    float mixGain_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool spatial_ = false;
    AudioFalloff falloff_;
    AudioSourceHandle handle_;
};

}  // namespace sg
