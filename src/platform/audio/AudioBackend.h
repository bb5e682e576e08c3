#pragma once
// What an audio backend does, per source slot. The AudioSystem owns the slots and checks the
// handles; a backend only sees slot indices that are open. One file per backend:
// OpenALBackend (the game) and VirtualAudioBackend (tests and headless runs).

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFalloff.h"
#include "platform/core/MathUtil.h"

namespace sg {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual void OpenSource(uint32_t slot) = 0;
    virtual void CloseSource(uint32_t slot) = 0;  // silences it first

    // The source's own clip, from its start; replaces what it played before, one-shots stay.
    virtual void Play(uint32_t slot, const AudioClip& clip) = 0;
    // A clip that sounds alongside the rest, at the source's gain times volumeScale.
    virtual void PlayOneShot(uint32_t slot, const AudioClip& clip, float volumeScale) = 0;
    virtual void SetPaused(uint32_t slot, bool paused) = 0;  // the clip and its one-shots
    virtual void Stop(uint32_t slot) = 0;                    // everything sounding on it
    virtual void SetGain(uint32_t slot, float gain) = 0;     // volume with the mute folded in
    virtual void SetLoop(uint32_t slot, bool loop) = 0;      // of the source's own clip
    // Spatial sources sound from a world position; the others from the listener's own place.
    virtual void SetPosition(uint32_t slot, const Vec3& position, bool spatial) = 0;
    virtual void SetFalloff(uint32_t slot, const AudioFalloff& falloff) = 0;  // of a spatial source

    virtual bool IsPlaying(uint32_t slot) const = 0;  // anything started on it still sounding
    virtual float Time(uint32_t slot) const = 0;      // position in the source's own clip, seconds

    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    virtual void Update(float unscaledDelta) = 0;  // once per frame
};

}  // namespace sg
