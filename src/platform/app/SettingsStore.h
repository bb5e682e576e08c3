#pragma once
// Persistent integer settings in a small file under $XDG_CONFIG_HOME/space-gaze/ (else
// ~/.config/space-gaze/). Every set writes the whole file through a temporary file, flush and
// rename, so a kill mid-write leaves the old file or the new one; a temporary left by a kill is
// removed at the next start.
//
// A player's settings are never lost to a bad file: lines that parse are kept and the bad ones
// warned about, and the file as it was is kept beside it (settings.txt.corrupt) before it is first
// rewritten. A file that cannot be read at all (permission, a FIFO, too large) is never written
// over: the values live in memory for the run, with one warning.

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
    std::string corruptCopyPath() const { return path_ + ".corrupt"; }
    bool persistent() const { return persistent_; }  // false: values stay in memory for this run

private:
    void Load();
    void Parse(std::string_view text);
    bool WriteAll();

    std::string dir_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    bool persistent_ = true;
    bool keepCorruptCopy_ = false;
    std::string originalText_;  // the file as read, while a corrupt copy is still to be kept
};

}  // namespace sg
