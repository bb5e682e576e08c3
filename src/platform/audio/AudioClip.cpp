/*
 * Reads sound files into shared 16-bit PCM, or stands in for files that come later. Load
 * recognises the format by its first bytes, and both decoders finish in ToS16, so the backends see
 * a single sample format. Failures travel up as a text pointer, null for success, and Load turns
 * them into one warning and a silent clip. A deferred clip keeps its state in a shared Later,
 * which Ready fills through the same Load.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/core/Log.h"

namespace sg {

namespace {

// "narration/Sun.wav" gives "Sun". A dot before the last slash belongs to a folder, so "a.b/Sun"
// also gives "Sun".
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < begin) dot = path.size();
    return path.substr(begin, dot - begin);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

// Any SDL sample layout to signed 16-bit, at most two channels; the rate is kept, since both
// backends resample on their own.
const char* ToS16(const uint8_t* bytes, size_t size, SDL_AudioFormat format, int channels, int frequency,
                  AudioClip::Data& out) {
    if (channels < 1 || frequency <= 0) return "no channels or no sample rate";
    const int outChannels = std::min(channels, 2);
    SDL_AudioCVT cvt;
    // Returns negative for an unsupported format, 0 when the bytes already fit and 1 when a
    // conversion is needed.
    int need = SDL_BuildAudioCVT(&cvt, format, Uint8(channels), frequency, AUDIO_S16SYS, Uint8(outChannels),
                                 frequency);
    if (need < 0) return "unsupported sample format";
    // SDL converts in place and the data may grow on the way, so the buffer is len_mult times the
    // input.
    std::vector<uint8_t> work(size * size_t(std::max(cvt.len_mult, 1)));
    if (size) std::memcpy(work.data(), bytes, size);
    size_t converted = size;
    if (need > 0) {
        cvt.buf = work.data();
        cvt.len = int(size);
        if (SDL_ConvertAudio(&cvt) != 0) return "sample conversion failed";
        converted = size_t(cvt.len_cvt);
    }
    const size_t frameBytes = sizeof(int16_t) * size_t(outChannels);
    // Drops a trailing partial frame: a stereo frame is 4 bytes, so 4002 bytes become 4000.
    converted -= converted % frameBytes;
    out.samples.resize(converted / sizeof(int16_t));
    if (converted) std::memcpy(out.samples.data(), work.data(), converted);
    out.channels = outChannels;
    out.frequency = frequency;
    return nullptr;
}

const char* DecodeWav(const std::vector<uint8_t>& file, AudioClip::Data& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    // The argument 1 makes SDL close rw itself, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &size)) return SDL_GetError();
    const char* error = ToS16(buffer, size, format.format, format.channels, format.freq, out);
    SDL_FreeWAV(buffer);
    return error;
}

const char* DecodeOgg(const std::vector<uint8_t>& file, AudioClip::Data& out) {
    int channels = 0, frequency = 0;
    short* pcm = nullptr;
    // Returns frames, not single samples, hence the multiplication by channels below. The decoder
    // allocates pcm with malloc, so it is released with free.
    int frames = stb_vorbis_decode_memory(file.data(), int(file.size()), &channels, &frequency, &pcm);
    if (frames < 0 || !pcm) return "not a readable Ogg Vorbis stream";
    const char* error =
        ToS16(reinterpret_cast<const uint8_t*>(pcm), size_t(frames) * size_t(channels) * sizeof(short),
              AUDIO_S16SYS, channels, frequency, out);
    std::free(pcm);
    return error;
}

}  // namespace

AudioClip AudioClip::Load(const std::string& path) {
    auto data = std::make_shared<Data>();
    data->name = StemOf(path);
    std::vector<uint8_t> file;
    const char* error = nullptr;
    if (!ReadFile(path, file)) {
        error = "cannot open the file";
    } else if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 &&
               std::memcmp(file.data() + 8, "WAVE", 4) == 0) {
        error = DecodeWav(file, *data);
    } else if (file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0) {
        error = DecodeOgg(file, *data);
    } else {
        error = "neither WAV nor Ogg Vorbis";
    }
    if (error) {
        Log::Warning("audio: cannot load %s: %s; it plays as silence", path.c_str(), error);
        // Starts from fresh data, so nothing a decoder half filled gets out.
        return Silent(data->name);
    }
    return AudioClip(std::move(data));
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int frequency,
                                 int channels) {
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->channels = std::clamp(channels, 1, 2);
    data->frequency = frequency > 0 ? frequency : 44100;
    data->samples = std::move(samples);
    // Keeps whole frames only: 5 samples given as stereo become 4, or 2 frames.
    data->samples.resize(data->samples.size() - data->samples.size() % size_t(data->channels));
    return AudioClip(std::move(data));
}

AudioClip AudioClip::Silent(std::string name) { return FromSamples(std::move(name), {}, 44100, 1); }

AudioClip AudioClip::Deferred(std::vector<std::string> paths) {
    AudioClip clip;
    clip.later_ = std::make_shared<Later>();
    // Named at once from the first path, since no samples exist yet to carry a name. An empty list
    // gives a clip that never becomes ready.
    clip.later_->name = paths.empty() ? std::string() : StemOf(paths.front());
    clip.later_->paths = std::move(paths);
    return clip;
}

bool AudioClip::Ready() const {
    // Later is shared, so one copy's arrival serves all copies. It is written here without a lock,
    // which ties this call to one thread.
    if (!later_ || later_->data) return true;
    for (const std::string& path : later_->paths)
        if (::access(path.c_str(), R_OK) == 0) {
            // Load returns non-null data even for an unreadable file, so a bad file is read and
            // warned about once, not at each play.
            later_->data = Load(path).data_;
            return true;
        }
    return false;
}

const std::string& AudioClip::name() const {
    // Gives the returned reference something lasting to refer to when there is no clip.
    static const std::string none;
    return later_ ? later_->name : data_ ? data_->name : none;
}

const std::shared_ptr<const AudioClip::Data>& AudioClip::data() const {
    return later_ ? later_->data : data_;
}

float AudioClip::length() const {
    // For example, 66150 frames at 44100 Hz last 1.5 seconds; a clip that has not arrived gives 0.
    const Data* d = current();
    return d && d->frequency > 0 ? float(double(frames()) / d->frequency) : 0.0f;
}

}  // namespace sg
