#pragma once
// The audio service. It owns the sources (components hold handles to them) and one backend:
// OpenAL Soft in the game, Virtual in tests and headless runs. The engine makes one, installs
// it, and calls Update once per frame after rendering.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSourceHandle.h"
#include "platform/core/HandlePool.h"

namespace sg {

class VirtualAudioBackend;

enum class AudioBackendKind { OpenAL, Virtual };

class AudioSystem {
public:
    // OpenAL that cannot open (no device, no context) gives one warning and the Virtual backend.
    explicit AudioSystem(AudioBackendKind kind);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The installed system; with none installed, a Virtual one of the process, so code and
    // tests that do not care about sound need no set-up.
    static AudioSystem& Get();
    static void Install(AudioSystem* system);  // nullptr uninstalls

    AudioBackend& backend() { return *backend_; }
    VirtualAudioBackend* virtualBackend();  // null unless the backend is Virtual

    // ---- Sources (a stale or empty handle is ignored) ------------------------------------------
    // Play and PlayOneShot read a deferred clip whose file has come (AudioClip::Ready).
    AudioSourceHandle CreateSource();
    void DestroySource(AudioSourceHandle h);
    bool IsValid(AudioSourceHandle h) const;
    void Play(AudioSourceHandle h, const AudioClip& clip);
    void PlayOneShot(AudioSourceHandle h, const AudioClip& clip, float volumeScale);
    void SetPaused(AudioSourceHandle h, bool paused);
    void Stop(AudioSourceHandle h);
    void SetGain(AudioSourceHandle h, float gain);
    void SetLoop(AudioSourceHandle h, bool loop);
    void SetPosition(AudioSourceHandle h, const Vec3& position, bool spatial);
    void SetFalloff(AudioSourceHandle h, const AudioFalloff& falloff);
    bool IsPlaying(AudioSourceHandle h) const;
    float Time(AudioSourceHandle h) const;

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    void Update();  // once per frame: playback moves on by the unscaled frame time

private:
    std::unique_ptr<AudioBackend> backend_;
    VirtualAudioBackend* virtual_ = nullptr;
    struct SourceSlot {};  // the backend keeps a source's state under its slot index
    HandlePool<SourceSlot, AudioSourceTag> sources_;
};

}  // namespace sg
