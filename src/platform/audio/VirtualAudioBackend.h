#pragma once
// A backend without a device, for tests and headless runs. Playback state advances with the
// unscaled frame time given to Update, so a test can read what plays, at what gain, and when
// it ends, frame by frame and the same on every machine. A clip started during a frame is
// taken to start at the clock of the last Update, and that frame's Update moves it on.

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSourceHandle.h"

namespace sg {

class VirtualAudioBackend : public AudioBackend {
public:
    struct Voice {
        AudioClip clip;
        float volumeScale = 1.0f;  // 1 for the source's own clip
        double position = 0.0;     // seconds into the clip
        double startedAt = 0.0;    // on the backend's clock
        bool oneShot = false;
    };
    struct Event {
        enum class Kind { Start, End, Stop };
        Kind kind;
        uint32_t slot;
        AudioClip clip;
        bool oneShot;
        double at;   // on the backend's clock; an End at the exact end of the clip
        float gain;  // the source's gain times the voice's scale, when it happened
    };

    // ---- What tests read -----------------------------------------------------------------------
    double now() const { return now_; }
    const Voice* Main(AudioSourceHandle h) const;  // the source's own clip while it sounds
    const std::vector<Voice>& OneShots(AudioSourceHandle h) const;
    float Gain(AudioSourceHandle h) const;
    bool Paused(AudioSourceHandle h) const;
    bool Loop(AudioSourceHandle h) const;
    Vec3 listenerPosition() const { return listenerPosition_; }
    // Events are kept only while recording, so a long headless run does not grow a list.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // ---- AudioBackend --------------------------------------------------------------------------
    const char* name() const override { return "virtual"; }
    void OpenSource(uint32_t slot) override;
    void CloseSource(uint32_t slot) override;
    void Play(uint32_t slot, const AudioClip& clip) override;
    void PlayOneShot(uint32_t slot, const AudioClip& clip, float volumeScale) override;
    void SetPaused(uint32_t slot, bool paused) override;
    void Stop(uint32_t slot) override;
    void SetGain(uint32_t slot, float gain) override;
    void SetLoop(uint32_t slot, bool loop) override;
    void SetPosition(uint32_t slot, const Vec3& position, bool spatial) override;
    void SetFalloff(uint32_t, const AudioFalloff&) override {}  // nothing here is heard
    bool IsPlaying(uint32_t slot) const override;
    float Time(uint32_t slot) const override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void Update(float unscaledDelta) override;

private:
    struct Slot {
        bool open = false;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
        bool hasMain = false;
        Voice main;
        std::vector<Voice> oneShots;
        Vec3 position{0.0f};
        bool spatial = false;
    };
    Slot& At(uint32_t slot);
    const Slot* Find(uint32_t slot) const;
    void Record(Event::Kind kind, uint32_t slot, const Voice& voice, double at);
    // Advances one voice; false once it has ended.
    bool Advance(uint32_t slot, Voice& voice, bool loop, double dt);

    std::vector<Slot> slots_;
    double now_ = 0.0;
    bool recording_ = false;
    std::vector<Event> events_;
    Vec3 listenerPosition_{0.0f};
};

}  // namespace sg
