/*
 * Simulates playback by arithmetic: each slot holds at most one main voice plus a list of
 * one-shots, and Update moves their positions along a clock that nothing else advances. OpenSource
 * has to come first, since the other slot calls do nothing, or return defaults, on a slot that
 * isn't open. Starts, stops and natural ends all go through Record.
 */
#include "platform/audio/VirtualAudioBackend.h"

#include <cmath>

namespace sg {

namespace {
// OneShots returns a reference, so a closed slot needs an empty list that outlives the call.
const std::vector<VirtualAudioBackend::Voice> kNoVoices;
// Room for the one-shots a busy source stacks (alarms every half second) without allocating.
constexpr size_t kOneShotReserve = 16;
}  // namespace

// Growing the vector can move every slot, so no Slot reference or pointer may be held across this
// call.
VirtualAudioBackend::Slot& VirtualAudioBackend::At(uint32_t slot) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    return slots_[slot];
}

const VirtualAudioBackend::Slot* VirtualAudioBackend::Find(uint32_t slot) const {
    return slot < slots_.size() && slots_[slot].open ? &slots_[slot] : nullptr;
}

// Reads the slot's gain without a bounds check, so callers must have validated the slot first.
void VirtualAudioBackend::Record(Event::Kind kind, uint32_t slot, const Voice& voice, double at) {
    if (!recording_) return;
    events_.push_back(
        Event{kind, slot, voice.clip, voice.oneShot, at, slots_[slot].gain * voice.volumeScale});
}

// ---- Sources ------------------------------------------------------------------------------------

void VirtualAudioBackend::OpenSource(uint32_t slot) {
    Slot& s = At(slot);
    // A reopened slot starts from defaults, with no gain, loop flag or voices left from its
    // previous use.
    s = Slot{};
    s.open = true;
    s.oneShots.reserve(kOneShotReserve);
}

void VirtualAudioBackend::CloseSource(uint32_t slot) {
    if (!Find(slot)) return;
    // Must run while the slot is still open, because Stop ignores closed slots and would leave the
    // voices unrecorded.
    Stop(slot);
    slots_[slot].open = false;
}

void VirtualAudioBackend::Play(uint32_t slot, const AudioClip& clip) {
    if (!Find(slot)) return;
    Slot& s = slots_[slot];
    // Only the main voice is replaced; one-shots play on. An empty clip therefore just ends the
    // main voice and clears the pause.
    if (s.hasMain) Record(Event::Kind::Stop, slot, s.main, now_);
    s.hasMain = false;
    s.paused = false;
    if (!clip) return;
    Voice voice{clip, 1.0f, 0.0, now_, false};
    Record(Event::Kind::Start, slot, voice, now_);
    // A clip of no length (a file that failed to load) never sounds.
    if (clip.frames() == 0) {
        // Start and End share one time here. Keeping the voice out of the slot also spares Advance
        // an fmod by zero when looping.
        Record(Event::Kind::End, slot, voice, now_);
        return;
    }
    s.main = voice;
    s.hasMain = true;
}

// Unlike Play, this leaves the pause flag alone, so a one-shot added to a paused slot waits at
// position 0 until the pause is lifted.
void VirtualAudioBackend::PlayOneShot(uint32_t slot, const AudioClip& clip, float volumeScale) {
    if (!Find(slot) || !clip) return;
    Slot& s = slots_[slot];
    Voice voice{clip, volumeScale, 0.0, now_, true};
    Record(Event::Kind::Start, slot, voice, now_);
    if (clip.frames() == 0) {
        Record(Event::Kind::End, slot, voice, now_);
        return;
    }
    s.oneShots.push_back(voice);
}

void VirtualAudioBackend::SetPaused(uint32_t slot, bool paused) {
    if (Find(slot)) slots_[slot].paused = paused;
}

void VirtualAudioBackend::Stop(uint32_t slot) {
    if (!Find(slot)) return;
    Slot& s = slots_[slot];
    if (s.hasMain) Record(Event::Kind::Stop, slot, s.main, now_);
    for (const Voice& v : s.oneShots) Record(Event::Kind::Stop, slot, v, now_);
    s.hasMain = false;
    s.oneShots.clear();
    s.paused = false;
}

void VirtualAudioBackend::SetGain(uint32_t slot, float gain) {
    if (Find(slot)) slots_[slot].gain = gain;
}

void VirtualAudioBackend::SetLoop(uint32_t slot, bool loop) {
    if (Find(slot)) slots_[slot].loop = loop;
}

void VirtualAudioBackend::SetPosition(uint32_t slot, const Vec3& position, bool spatial) {
    if (!Find(slot)) return;
    slots_[slot].position = position;
    slots_[slot].spatial = spatial;
}

bool VirtualAudioBackend::IsPlaying(uint32_t slot) const {
    const Slot* s = Find(slot);
    // One-shots count as playing here, whereas Time follows the main voice alone.
    return s && !s->paused && (s->hasMain || !s->oneShots.empty());
}

float VirtualAudioBackend::Time(uint32_t slot) const {
    const Slot* s = Find(slot);
    return s && s->hasMain ? float(s->main.position) : 0.0f;
}

void VirtualAudioBackend::SetListener(const Vec3& position, const Vec3&, const Vec3&) {
    listenerPosition_ = position;
}

// ---- Playback -----------------------------------------------------------------------------------

bool VirtualAudioBackend::Advance(uint32_t slot, Voice& voice, bool loop, double dt) {
    voice.position += dt;
    const double length = voice.clip.length();
    if (voice.position < length) return true;
    if (loop) {
        // The remainder keeps the overshoot, even across several loops: a 2 s clip reaching 4.5 s
        // continues at 0.5 s.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    // Dates the end inside the frame: a 2 s clip reaching 2.25 s when the clock reads 10 ended at
    // 9.75.
    Record(Event::Kind::End, slot, voice, now_ - (voice.position - length));
    return false;
}

void VirtualAudioBackend::Update(float unscaledDelta) {
    const double dt = unscaledDelta > 0.0f ? unscaledDelta : 0.0;
    // The clock moves before the voices do, because Advance subtracts the overshoot from the new
    // time.
    now_ += dt;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.open || s.paused) continue;
        if (s.hasMain && !Advance(i, s.main, s.loop, dt)) s.hasMain = false;
        for (size_t k = 0; k < s.oneShots.size();) {
            if (Advance(i, s.oneShots[k], false, dt)) {
                ++k;
            } else {
                // Erasing shifts the next voice into index k, so k stays put and no voice is
                // skipped.
                s.oneShots.erase(s.oneShots.begin() + long(k));
            }
        }
    }
}

// ---- Inspection ---------------------------------------------------------------------------------

const VirtualAudioBackend::Voice* VirtualAudioBackend::Main(AudioSourceHandle h) const {
    const Slot* s = Find(h.index);
    return s && s->hasMain ? &s->main : nullptr;
}

const std::vector<VirtualAudioBackend::Voice>& VirtualAudioBackend::OneShots(AudioSourceHandle h) const {
    const Slot* s = Find(h.index);
    return s ? s->oneShots : kNoVoices;
}

float VirtualAudioBackend::Gain(AudioSourceHandle h) const {
    const Slot* s = Find(h.index);
    return s ? s->gain : 0.0f;
}

bool VirtualAudioBackend::Paused(AudioSourceHandle h) const {
    const Slot* s = Find(h.index);
    return s && s->paused;
}

bool VirtualAudioBackend::Loop(AudioSourceHandle h) const {
    const Slot* s = Find(h.index);
    return s && s->loop;
}

}  // namespace sg
