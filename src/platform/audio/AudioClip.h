#pragma once
// A sound: 16-bit PCM, interleaved when stereo. Copies share the samples, so one clip can be
// handed to many sources and kept in arrays by value. Loads WAV (SDL's loader) and Ogg Vorbis
// (stb_vorbis); a file that cannot be read gives one warning and a silent clip, never a crash.
// Loading touches no audio device, so a scene may load its clips on the preparation thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sg {

class AudioClip {
public:
    struct Data {
        std::string name;
        std::vector<int16_t> samples;  // frames × channels
        int frequency = 44100;
        int channels = 1;
    };

    AudioClip() = default;  // no clip: a source holding it plays nothing

    static AudioClip Load(const std::string& path);  // named after the file's stem
    static AudioClip FromSamples(std::string name, std::vector<int16_t> samples, int frequency, int channels);
    static AudioClip Silent(std::string name);  // a valid clip of length 0

    explicit operator bool() const { return bool(data_); }
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }  // the same clip

    const std::string& name() const;
    int frequency() const { return data_ ? data_->frequency : 0; }
    int channels() const { return data_ ? data_->channels : 0; }
    size_t frames() const { return data_ ? data_->samples.size() / size_t(data_->channels) : 0; }
    float length() const;  // seconds
    const int16_t* samples() const { return data_ ? data_->samples.data() : nullptr; }
    const std::shared_ptr<const Data>& data() const { return data_; }

private:
    explicit AudioClip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

}  // namespace sg
