/*
 * Turns a sound's short name into a path under one directory and hands that path to AudioClip, or
 * reads the text itself. Dir picks the directory afresh on each call, and Load chooses between the
 * compressed twin, the WAV and a deferred clip. Narration goes through Load and so follows the
 * same choice.
 */
#include "platform/audio/AudioAssets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

#ifndef SG_AUDIO_ASSET_DIR
#define SG_AUDIO_ASSET_DIR "assets/audio"
#endif
#ifndef SG_AUDIO_LATE_DIR
#define SG_AUDIO_LATE_DIR ""
#endif

namespace sg {

namespace {

// The slash test keeps the match to a whole folder name: with "narration", narration/Sun.wav comes
// later and narrations.wav does not. The size test comes first, so the index stays inside the
// name.
bool ComesLater(std::string_view file) {
    constexpr std::string_view late = SG_AUDIO_LATE_DIR;
    return !late.empty() && file.size() > late.size() && file.substr(0, late.size()) == late &&
           file[late.size()] == '/';
}

}  // namespace

std::string AudioAssets::Dir() {
    const char* dir = std::getenv("SG_AUDIO_DIR");
    if (dir && *dir) return dir;
    if (!DataDir::Installed().empty()) return DataDir::Installed() + "/audio";
    return SG_AUDIO_ASSET_DIR;
}

std::string AudioAssets::Path(std::string_view file) {
    std::string path = Dir();
    path += '/';
    path += file;
    return path;
}

AudioClip AudioAssets::Load(std::string_view file) {
    std::string path = Path(file);
    // A package may carry a clip compressed (the browser build's Ogg Vorbis) in place of its WAV.
    std::string ogg;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0)
        ogg = path.substr(0, path.size() - 4) + ".ogg";
    // Files that come later cannot be probed yet, so both candidates go along, the .ogg first.
    if (ComesLater(file)) {
        std::vector<std::string> paths;
        if (!ogg.empty()) paths.push_back(std::move(ogg));
        paths.push_back(std::move(path));
        return AudioClip::Deferred(std::move(paths));
    }
    if (!ogg.empty() && ::access(ogg.c_str(), R_OK) == 0) path = std::move(ogg);
    return AudioClip::Load(path);
}

AudioClip AudioAssets::Narration(std::string_view body) {
    std::string file = "narration/";
    file += body;
    file += ".wav";
    return Load(file);
}

std::string AudioAssets::NarrationText(std::string_view body) {
    std::string file = "narration/";
    file += body;
    file += ".txt";
    const std::string path = Path(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("audio: cannot read %s", path.c_str());
        return {};
    }
    // The files are wrapped for editing; a subtitle wants one paragraph.
    std::string text;
    bool space = false;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        const char c = *it;
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') {
            // Blanks only mark a space as owed, written before the next character, so those at
            // either end vanish: "\n The Sun\r\nis hot.\n" gives "The Sun is hot."
            space = !text.empty();
            continue;
        }
        if (space) text += ' ';
        space = false;
        text += c;
    }
    return text;
}

}  // namespace sg
