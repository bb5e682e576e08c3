/*
 * Stands between sound emitters and the backend: each call on a source checks its handle against
 * the pool and passes only the slot index on. CreateSource takes a pool slot before the backend
 * opens the same index, and DestroySource gives both up in the same order. Construction ends with
 * a backend in place, so no method tests for one. Handles belong to the system that made them, so
 * Install has to come before the sources are created.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/OpenALBackend.h"
#include "platform/audio/VirtualAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sg {

namespace {

AudioSystem* gInstalled = nullptr;

// A failed OpenAL open falls through to the Virtual backend, so the result is never null and a
// missing device costs a warning, not the run.
std::unique_ptr<AudioBackend> MakeBackend(AudioBackendKind kind) {
    if (kind == AudioBackendKind::OpenAL) {
        std::string whyNot;
        if (auto openal = OpenALBackend::Open(whyNot)) return openal;
        Log::Warning("audio: %s; the game runs without sound", whyNot.c_str());
    }
    return std::make_unique<VirtualAudioBackend>();
}

// A deferred clip is read here, at its first play after its file has come; before that it
// plays as silence, and the run log says why.
void ReadIfArrived(const AudioClip& clip) {
    if (!clip.Ready()) Log::Info("audio: %s has not arrived yet; it plays nothing", clip.name().c_str());
}

}  // namespace

AudioSystem::AudioSystem(AudioBackendKind kind) : AudioSystem(MakeBackend(kind)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<VirtualAudioBackend>();
    // Asks for the backend's real type, not the kind requested, so a fallback from OpenAL also
    // shows up in virtualBackend().
    virtual_ = dynamic_cast<VirtualAudioBackend*>(backend_.get());
}

AudioSystem::~AudioSystem() {
    // Without this, Get() would hand out a destroyed system. Another system going away leaves the
    // installed one in place.
    if (gInstalled == this) gInstalled = nullptr;
}

AudioSystem& AudioSystem::Get() {
    if (gInstalled) return *gInstalled;
    static AudioSystem fallback(AudioBackendKind::Virtual);
    return fallback;
}

void AudioSystem::Install(AudioSystem* system) { gInstalled = system; }

VirtualAudioBackend* AudioSystem::virtualBackend() { return virtual_; }

// ---- Sources ------------------------------------------------------------------------------------

AudioSourceHandle AudioSystem::CreateSource() {
    AudioSourceHandle h = sources_.Add(SourceSlot{});
    backend_->OpenSource(h.index);
    return h;
}

bool AudioSystem::IsValid(AudioSourceHandle h) const { return sources_.Contains(h); }

void AudioSystem::DestroySource(AudioSourceHandle h) {
    // Remove refuses a stale handle, so destroying twice cannot close the slot under the source
    // that took it next.
    if (!sources_.Remove(h)) return;
    backend_->CloseSource(h.index);
}

void AudioSystem::Play(AudioSourceHandle h, const AudioClip& clip) {
    if (!IsValid(h)) return;
    // Has to precede the backend's Play, which finds no samples in a clip that is still unread.
    ReadIfArrived(clip);
    backend_->Play(h.index, clip);
}

void AudioSystem::PlayOneShot(AudioSourceHandle h, const AudioClip& clip, float volumeScale) {
    if (!IsValid(h)) return;
    ReadIfArrived(clip);
    backend_->PlayOneShot(h.index, clip, volumeScale);
}

void AudioSystem::SetPaused(AudioSourceHandle h, bool paused) {
    if (IsValid(h)) backend_->SetPaused(h.index, paused);
}

void AudioSystem::Stop(AudioSourceHandle h) {
    if (IsValid(h)) backend_->Stop(h.index);
}

void AudioSystem::SetGain(AudioSourceHandle h, float gain) {
    if (IsValid(h)) backend_->SetGain(h.index, gain);
}

void AudioSystem::SetLoop(AudioSourceHandle h, bool loop) {
    if (IsValid(h)) backend_->SetLoop(h.index, loop);
}

void AudioSystem::SetPosition(AudioSourceHandle h, const Vec3& position, bool spatial) {
    if (IsValid(h)) backend_->SetPosition(h.index, position, spatial);
}

void AudioSystem::SetFalloff(AudioSourceHandle h, const AudioFalloff& falloff) {
    if (IsValid(h)) backend_->SetFalloff(h.index, falloff);
}

bool AudioSystem::IsPlaying(AudioSourceHandle h) const { return IsValid(h) && backend_->IsPlaying(h.index); }

float AudioSystem::Time(AudioSourceHandle h) const { return IsValid(h) ? backend_->Time(h.index) : 0.0f; }

void AudioSystem::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    backend_->SetListener(position, forward, up);
}

void AudioSystem::Update() { backend_->Update(Time::unscaledDeltaTime()); }

}  // namespace sg
