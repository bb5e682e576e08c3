#pragma once
// The game's backend: OpenAL Soft with one device and one context. Each source slot owns an
// AL source for its own clip; one-shots draw from a fixed pool of AL sources, the oldest
// taken over when all are busy. Short clips are uploaded once into a shared buffer; long
// ones (music, narrations) are streamed from the clip's samples through a few small buffers.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AlHandles.h"
#include "platform/audio/AudioBackend.h"

namespace sg {

class OpenALBackend : public AudioBackend {
public:
    // Null, with the reason in whyNot, when no device or context could be opened.
    static std::unique_ptr<OpenALBackend> Open(std::string& whyNot);
    ~OpenALBackend() override;

    const char* name() const override { return "openal"; }
    void OpenSource(uint32_t slot) override;
    void CloseSource(uint32_t slot) override;
    void Play(uint32_t slot, const AudioClip& clip) override;
    void PlayOneShot(uint32_t slot, const AudioClip& clip, float volumeScale) override;
    void SetPaused(uint32_t slot, bool paused) override;
    void Stop(uint32_t slot) override;
    void SetGain(uint32_t slot, float gain) override;
    void SetLoop(uint32_t slot, bool loop) override;
    void SetPosition(uint32_t slot, const Vec3& position, bool spatial) override;
    void SetFalloff(uint32_t slot, const AudioFalloff& falloff) override;
    bool IsPlaying(uint32_t slot) const override;
    float Time(uint32_t slot) const override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void Update(float unscaledDelta) override;

    static constexpr size_t kOneShotVoices = 32;
    static constexpr float kStreamAboveSeconds = 5.0f;  // longer clips are streamed
    static constexpr size_t kStreamBuffers = 4;
    static constexpr size_t kStreamChunkFrames = 16384;  // ~0.37 s at 44.1 kHz

private:
    struct Stream {
        std::array<AlBuffer, kStreamBuffers> buffers;
        std::array<size_t, kStreamBuffers> startFrame{};  // where each queued buffer begins
        size_t head = 0;                                  // oldest queued buffer
        size_t queued = 0;
        size_t cursor = 0;     // next frame to queue
        bool drained = false;  // the clip's end has been queued
    };
    struct Slot {
        bool open = false;
        AlSource source;
        AudioClip clip;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
        bool spatial = false;
        Vec3 position{0.0f};
        AudioFalloff falloff;
        bool streaming = false;
        bool active = false;  // a streamed clip is running (it may be between buffers)
        std::unique_ptr<Stream> stream;
    };
    struct Voice {
        AlSource source;
        AudioClip clip;
        uint32_t owner = 0;
        float volumeScale = 1.0f;
        bool busy = false;
        uint64_t serial = 0;  // start order, to pick the oldest to take over
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip::Data> data;
        const AudioClip::Data* key = nullptr;
        AlBuffer buffer;
    };

    OpenALBackend(AlDevice device, AlContext context);
    Slot* Find(uint32_t slot);
    const Slot* Find(uint32_t slot) const;
    ALuint BufferFor(const AudioClip& clip);
    void StopMain(Slot& s);
    void Place(ALuint source, const Slot& s);
    void Refill(Slot& s);
    void Release(Voice& v);
    static ALint StateOf(ALuint source);

    // Declared first so they go last: every source and buffer must be gone before the context.
    AlDevice device_;
    AlContext context_;
    std::vector<CachedBuffer> buffers_;
    std::array<Voice, kOneShotVoices> voices_;
    std::vector<Slot> slots_;
    uint64_t serial_ = 0;
};

}  // namespace sg
