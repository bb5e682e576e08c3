#pragma once
// A sound: 16-bit PCM, interleaved when stereo. Copies share the samples, so one clip can be
// handed to many sources and kept in arrays by value. Loads WAV (SDL's loader) and Ogg Vorbis
// (stb_vorbis); a file that cannot be read gives one warning and a silent clip, never a crash.
// Loading touches no audio device, so a scene may load its clips on the preparation thread.
//
// A deferred clip stands for a file that comes after start (a package the browser's page
// fetches once the game runs): it has its name at once and its samples from the first Ready
// that finds the file there, read on the thread that plays sounds; until then it plays as a
// silent clip does. Copies share that arrival too.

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
    // Reads the first of `paths` that is there at a Ready; named after the first one's stem.
    static AudioClip Deferred(std::vector<std::string> paths);

    explicit operator bool() const { return data_ || later_; }
    bool operator==(const AudioClip& other) const {  // the same clip
        return data_ == other.data_ && later_ == other.later_;
    }

    // False while a deferred clip's file has not arrived; the call that finds it there reads it
    // (a file that arrived unreadable warns and leaves the clip silent). True for other clips.
    bool Ready() const;

    const std::string& name() const;
    int frequency() const { return current() ? current()->frequency : 0; }
    int channels() const { return current() ? current()->channels : 0; }
    size_t frames() const { return current() ? current()->samples.size() / size_t(current()->channels) : 0; }
    float length() const;  // seconds
    const int16_t* samples() const { return current() ? current()->samples.data() : nullptr; }
    const std::shared_ptr<const Data>& data() const;  // null while a deferred clip has not arrived

private:
    struct Later {
        std::vector<std::string> paths;
        std::string name;
        std::shared_ptr<const Data> data;  // once arrived
    };

    explicit AudioClip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    const Data* current() const { return later_ ? later_->data.get() : data_.get(); }

    std::shared_ptr<const Data> data_;
    std::shared_ptr<Later> later_;  // a deferred clip's file and, once read, its samples
};

}  // namespace sg
