#pragma once
// Persistent integer settings in a small file under $XDG_CONFIG_HOME/space-gaze/ (else
// ~/.config/space-gaze/). Every set writes the whole file through a temporary file, flush and
// rename, so a crash mid-write never leaves half a file. An unreadable or corrupt file reads as
// defaults with one warning; a directory that cannot be written keeps the values in memory.

#include <map>
#include <string>
#include <string_view>

namespace sg {

class SettingsStore {
public:
    explicit SettingsStore(std::string directory);  // empty: the default directory
    static std::string DefaultDirectory();

    static SettingsStore& Get();
    static void Install(SettingsStore* store);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    const std::string& filePath() const { return path_; }
    bool persistent() const { return persistent_; }  // false once a write has failed

private:
    void Load();
    bool WriteAll();

    std::string dir_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    bool persistent_ = true;
};

}  // namespace sg
