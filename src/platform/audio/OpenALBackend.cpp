/*
 * Plays sounds through OpenAL. Each open slot has a source for its own clip, while one-shots
 * borrow from a shared set of voices that take on the owning slot's gain, place and pause. Short
 * clips play from a cached buffer; those longer than kStreamAboveSeconds are fed in chunks through
 * a ring of buffers, which Play fills first and Update tops up, so long clips need Update to run
 * regularly. A slot or voice holds the clip it uses, and its source lets go of the buffer before
 * that hold is dropped.
 */
#include "platform/audio/OpenALBackend.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "platform/core/Log.h"

namespace sg {

namespace {

ALenum FormatOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The world is left-handed (+z forward), OpenAL right-handed (-z forward).
void ToAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // A point 5 units ahead, (0, 0, 5), becomes (0, 0, -5).
    out[2] = -v.z;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound device, ALSA and OpenAL Soft each print lines of their own before our one
// warning; a player should see only ours.
void QuietSystemSoundLogs() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // read once, at OpenAL's first call; a value set outside stays
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // OpenAL Soft loads libasound itself; this reaches the same instance. The handle stays
    // open, so the handler stays for as long as OpenAL may call into ALSA.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
    }
#endif
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& whyNot) {
    QuietSystemSoundLogs();
    AlDevice device(alcOpenDevice(nullptr));
    if (!device) {
        whyNot = "no audio device could be opened";
        return nullptr;
    }
    // Many sounds at once (a volley, hits, explosions, the alarm) can sum past full scale: where
    // OpenAL Soft offers it, its limiter turns the mix down smoothly instead of clipping it.
    std::vector<ALCint> attributes;
#ifdef ALC_OUTPUT_LIMITER_SOFT
    if (alcIsExtensionPresent(device.get(), "ALC_SOFT_output_limiter"))
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
#endif
    // The attribute list is pairs ended by a zero, so this goes in last, with or without the
    // limiter pair.
    attributes.push_back(0);
    AlContext context(alcCreateContext(device.get(), attributes.data()));
    if (!context || !alcMakeContextCurrent(context.get())) {
        whyNot = "OpenAL could not create a context";
        return nullptr;
    }
    // Read back from the device because attributes given at creation are only requests. It starts
    // at 0, so the log says "off" where the limiter is unknown.
    ALCint limiter = 0;
#ifdef ALC_OUTPUT_LIMITER_SOFT
    alcGetIntegerv(device.get(), ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
#endif
    Log::Debug("audio: OpenAL device %s, output limiter %s", alcGetString(device.get(), ALC_DEVICE_SPECIFIER),
               limiter == ALC_TRUE ? "on" : "off");
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(device), std::move(context)));
}

OpenALBackend::OpenALBackend(AlDevice device, AlContext context)
    : device_(std::move(device)), context_(std::move(context)) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A voice whose source could not be made stays empty, and PlayOneShot passes over it.
    for (Voice& v : voices_) v.source = AlSource::Make();
}

OpenALBackend::~OpenALBackend() {
    // Sources let go of their buffers before any buffer is deleted.
    for (Slot& s : slots_)
        if (s.source) StopMain(s);
    for (Voice& v : voices_)
        if (v.source) Release(v);
}

ALint OpenALBackend::StateOf(ALuint source) {
    // A missing source reads as stopped, so callers can ask without testing for one.
    ALint state = AL_STOPPED;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

OpenALBackend::Slot* OpenALBackend::Find(uint32_t slot) {
    return slot < slots_.size() && slots_[slot].open ? &slots_[slot] : nullptr;
}

const OpenALBackend::Slot* OpenALBackend::Find(uint32_t slot) const {
    return slot < slots_.size() && slots_[slot].open ? &slots_[slot] : nullptr;
}

ALuint OpenALBackend::BufferFor(const AudioClip& clip) {
    const AudioClip::Data* key = clip.data().get();
    // The address alone is not enough: once a clip's samples are freed, new ones may land in the
    // same place, so an entry whose samples are gone must not match.
    for (CachedBuffer& c : buffers_)
        if (c.key == key && !c.data.expired()) return c.buffer.get();
    CachedBuffer c{clip.data(), key, AlBuffer::Make()};
    // With 0 the caller attaches no buffer, and the sound is simply not heard.
    if (!c.buffer) return 0;
    // The size is in bytes at two per sample: 1000 stereo frames take 4000.
    alBufferData(c.buffer.get(), FormatOf(clip), clip.samples(),
                 ALsizei(clip.frames() * size_t(clip.channels()) * 2), clip.frequency());
    const ALuint name = c.buffer.get();
    buffers_.push_back(std::move(c));
    return name;
}

void OpenALBackend::Place(ALuint source, const Slot& s) {
    // A source that is not spatial sits at the origin relative to the listener, so it moves along
    // with it and distance does not soften it.
    ALfloat p[3] = {0.0f, 0.0f, 0.0f};
    if (s.spatial) ToAl(s.position, p);
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, s.falloff.referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, s.falloff.rolloff);
}

// ---- Sources ------------------------------------------------------------------------------------

void OpenALBackend::OpenSource(uint32_t slot) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    Slot& s = slots_[slot];
    s = Slot{};
    s.source = AlSource::Make();
    if (!s.source) Log::Warning("audio: OpenAL ran out of sources; a source stays silent");
    // Open even without a source of its own, since one-shots sound on the shared voices.
    s.open = true;
    if (s.source) Place(s.source.get(), s);
}

void OpenALBackend::CloseSource(uint32_t slot) {
    Slot* s = Find(slot);
    if (!s) return;
    // Comes before the wipe, which drops the clip and the stream buffers the source may still be
    // using.
    Stop(slot);
    *s = Slot{};
}

void OpenALBackend::StopMain(Slot& s) {
    if (s.source) {
        alSourceStop(s.source.get());
        alSourcei(s.source.get(), AL_BUFFER, 0);  // also empties a stream's queue
    }
    // The stream's buffers are kept for the next long clip; only the bookkeeping goes back to
    // empty, to match the queue just cleared.
    if (s.stream) {
        s.stream->queued = 0;
        s.stream->head = 0;
    }
    s.active = false;
    s.streaming = false;
}

void OpenALBackend::Play(uint32_t slot, const AudioClip& clip) {
    Slot* s = Find(slot);
    if (!s || !s->source) return;
    StopMain(*s);
    // A new clip ends the pause for the whole slot, so one-shots paused with it sound again. The
    // main source was stopped just above and is left alone.
    if (s->paused) SetPaused(slot, false);
    s->clip = clip;
    // A clip without samples ends here, after the old one has been silenced. Refill relies on
    // this: with zero frames, a looping stream would never leave its fill loop.
    if (!clip || clip.frames() == 0) return;
    const ALuint src = s->source.get();
    if (clip.length() > kStreamAboveSeconds) {
        if (!s->stream) {
            s->stream = std::make_unique<Stream>();
            for (AlBuffer& b : s->stream->buffers) b = AlBuffer::Make();
        }
        s->stream->cursor = 0;
        s->stream->drained = false;
        s->streaming = true;
        alSourcei(src, AL_LOOPING, AL_FALSE);  // a streamed clip loops by wrapping its cursor
        // The queue has to hold something before alSourcePlay, or the source would stop at once.
        Refill(*s);
    } else {
        alSourcei(src, AL_BUFFER, ALint(BufferFor(clip)));
        alSourcei(src, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
    }
    alSourcef(src, AL_GAIN, s->gain);
    alSourcePlay(src);
    s->active = true;
}

void OpenALBackend::PlayOneShot(uint32_t slot, const AudioClip& clip, float volumeScale) {
    Slot* s = Find(slot);
    if (!s || !clip || clip.frames() == 0) return;
    Voice* pick = nullptr;
    // Takes the first idle voice or, with all of them busy, the one started longest ago: of
    // serials 7, 4 and 9, the voice with 4 is cut off.
    for (Voice& v : voices_) {
        if (!v.source) continue;
        if (!v.busy) {
            pick = &v;
            break;
        }
        if (!pick || v.serial < pick->serial) pick = &v;
    }
    if (!pick) return;
    Release(*pick);
    const ALuint src = pick->source.get();
    alSourcei(src, AL_BUFFER, ALint(BufferFor(clip)));
    alSourcei(src, AL_LOOPING, AL_FALSE);
    alSourcef(src, AL_GAIN, s->gain * volumeScale);
    Place(src, *s);
    alSourcePlay(src);
    pick->clip = clip;
    pick->owner = slot;
    pick->volumeScale = volumeScale;
    pick->busy = true;
    pick->serial = ++serial_;
    // A one-shot started on a paused slot waits with the rest and sounds when the slot resumes.
    if (s->paused) alSourcePause(src);
}

void OpenALBackend::Release(Voice& v) {
    alSourceStop(v.source.get());
    alSourcei(v.source.get(), AL_BUFFER, 0);
    // The clip is let go only after its buffer is detached, because Update deletes buffers whose
    // samples nobody holds.
    v.clip = AudioClip();
    v.busy = false;
}

void OpenALBackend::SetPaused(uint32_t slot, bool paused) {
    Slot* s = Find(slot);
    if (!s || s->paused == paused) return;
    s->paused = paused;
    // Only sources in the state being left are switched, so resuming does not restart a one-shot
    // that has already finished.
    const ALint from = paused ? AL_PLAYING : AL_PAUSED;
    auto apply = [&](ALuint src) {
        if (StateOf(src) != from) return;
        if (paused) {
            alSourcePause(src);
        } else {
            alSourcePlay(src);
        }
    };
    if (s->source) apply(s->source.get());
    for (Voice& v : voices_)
        if (v.busy && v.owner == slot) apply(v.source.get());
}

void OpenALBackend::Stop(uint32_t slot) {
    Slot* s = Find(slot);
    if (!s) return;
    StopMain(*s);
    // Nothing is left to resume, and a flag left set would hold back the next one-shot.
    s->paused = false;
    for (Voice& v : voices_)
        if (v.busy && v.owner == slot) Release(v);
}

void OpenALBackend::SetGain(uint32_t slot, float gain) {
    Slot* s = Find(slot);
    if (!s) return;
    s->gain = gain;
    if (s->source) alSourcef(s->source.get(), AL_GAIN, gain);
    // Each voice keeps its own scale, so a new slot gain of 0.5 gives a one-shot started at 0.4 a
    // level of 0.2.
    for (Voice& v : voices_)
        if (v.busy && v.owner == slot) alSourcef(v.source.get(), AL_GAIN, gain * v.volumeScale);
}

void OpenALBackend::SetLoop(uint32_t slot, bool loop) {
    Slot* s = Find(slot);
    if (!s) return;
    s->loop = loop;
    // A streamed source is left out because AL_LOOPING would repeat the queued chunks instead of
    // the whole clip.
    if (s->source && !s->streaming) alSourcei(s->source.get(), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // If the clip's last chunk is already queued, this lets the next Refill wrap to the start and
    // go on.
    if (s->streaming && loop) s->stream->drained = false;
}

void OpenALBackend::SetPosition(uint32_t slot, const Vec3& position, bool spatial) {
    Slot* s = Find(slot);
    if (!s) return;
    s->position = position;
    s->spatial = spatial;
    if (s->source) Place(s->source.get(), *s);
    for (Voice& v : voices_)
        if (v.busy && v.owner == slot) Place(v.source.get(), *s);
}

void OpenALBackend::SetFalloff(uint32_t slot, const AudioFalloff& falloff) {
    Slot* s = Find(slot);
    if (!s) return;
    s->falloff = falloff;
    if (s->source) Place(s->source.get(), *s);
    for (Voice& v : voices_)
        if (v.busy && v.owner == slot) Place(v.source.get(), *s);
}

bool OpenALBackend::IsPlaying(uint32_t slot) const {
    const Slot* s = Find(slot);
    if (!s || s->paused) return false;
    // A stream goes by its active flag, since its source can stop when the queue runs dry although
    // the clip is not over.
    if (s->streaming ? s->active : StateOf(s->source.get()) == AL_PLAYING) return true;
    for (const Voice& v : voices_)
        if (v.busy && v.owner == slot && StateOf(v.source.get()) == AL_PLAYING) return true;
    return false;
}

float OpenALBackend::Time(uint32_t slot) const {
    const Slot* s = Find(slot);
    if (!s || !s->source || !s->clip || s->clip.frequency() <= 0) return 0.0f;
    if (!s->streaming) {
        ALfloat seconds = 0.0f;
        alGetSourcef(s->source.get(), AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    if (!s->stream->queued) return 0.0f;
    ALint offset = 0;
    alGetSourcei(s->source.get(), AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the head of the queue and may run past a loop's end: in a clip of
    // 1000 frames, a head chunk starting at 900 and an offset of 150 give 1050 % 1000, frame 50.
    const size_t frame =
        (s->stream->startFrame[s->stream->head] + size_t(offset)) % std::max<size_t>(s->clip.frames(), 1);
    return float(double(frame) / s->clip.frequency());
}

void OpenALBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    ALfloat p[3];
    ToAl(position, p);
    ALfloat orientation[6];
    // AL_ORIENTATION takes six numbers, the forward vector and then the up vector.
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

// ---- Per frame ----------------------------------------------------------------------------------

void OpenALBackend::Refill(Slot& s) {
    Stream& st = *s.stream;
    const ALuint src = s.source.get();
    ALint processed = 0;
    alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
    // A buffer cannot be given new data while it is queued, so played ones come off first. OpenAL
    // returns them in the order they were queued, which keeps head in step.
    for (; processed > 0 && st.queued > 0; --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(src, 1, &done);
        st.head = (st.head + 1) % kStreamBuffers;
        --st.queued;
    }
    const size_t frames = s.clip.frames();
    while (st.queued < kStreamBuffers && !st.drained) {
        if (st.cursor >= frames) {
            if (!s.loop) {
                // Says that the last chunk is queued, not that it has been heard; Update waits for
                // the queue to empty before it ends the clip.
                st.drained = true;
                break;
            }
            st.cursor = 0;
        }
        // A chunk is cut at the clip's end and does not span the wrap, so one startFrame per
        // buffer is enough for Time.
        const size_t count = std::min(kStreamChunkFrames, frames - st.cursor);
        // The tail of the ring: with four buffers, head 3 and two queued, the next to fill is (3 +
        // 2) % 4 = 1.
        const size_t at = (st.head + st.queued) % kStreamBuffers;
        const ALuint buffer = st.buffers[at].get();
        alBufferData(buffer, FormatOf(s.clip), s.clip.samples() + st.cursor * size_t(s.clip.channels()),
                     ALsizei(count * size_t(s.clip.channels()) * 2), s.clip.frequency());
        alSourceQueueBuffers(src, 1, &buffer);
        st.startFrame[at] = st.cursor;
        ++st.queued;
        st.cursor += count;
    }
}

void OpenALBackend::Update(float) {
    // Finished voices let go first, so a clip held only by one of them can have its buffer deleted
    // in this same pass.
    for (Voice& v : voices_)
        if (v.busy && StateOf(v.source.get()) == AL_STOPPED) Release(v);
    for (Slot& s : slots_) {
        if (!s.open || !s.streaming || !s.active) continue;
        // Runs before the state check: on a stopped source the queued buffers count as played and
        // come off here, so a queue still empty afterwards means the clip is over. Paused streams
        // are topped up too.
        Refill(s);
        if (s.paused || StateOf(s.source.get()) != AL_STOPPED) continue;
        if (s.stream->queued == 0) {
            StopMain(s);  // everything up to the clip's end has been heard
        } else {
            alSourcePlay(s.source.get());  // a late frame let the queue run dry: go on
        }
    }
    // Buffers of clips nobody holds any more; no source can still be attached to them.
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [](const CachedBuffer& c) { return c.data.expired(); }),
                   buffers_.end());
}

}  // namespace sg
