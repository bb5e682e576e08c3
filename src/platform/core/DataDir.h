#pragma once
// Where an installed game keeps its data: PREFIX/share/space-gaze beside PREFIX/bin/spacegaze,
// found from the running executable, so the same binary runs from any prefix (/usr, /usr/local,
// a packager's staging folder) and from any working directory. A binary in the build tree has
// no such folder beside it and keeps the build's own paths (the source tree's config, the
// build's generated sounds).
//
//   PREFIX/share/space-gaze/config/game.toml
//   PREFIX/share/space-gaze/audio/…          the clips tools/ and espeak-ng made at build time

#include <string>

namespace sg {

class DataDir {
public:
    // PREFIX/share/space-gaze when the executable sits in PREFIX/bin and that folder exists;
    // else empty. Looked up once.
    static const std::string& Installed();
    // The same rule for an executable at `exePath`, for tests.
    static std::string InstalledBeside(const std::string& exePath);
};

}  // namespace sg
