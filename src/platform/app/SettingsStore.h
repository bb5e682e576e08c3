#pragma once
// Persistent integer settings in a small file under $XDG_CONFIG_HOME/space-gaze/ (else
// ~/.config/space-gaze/ of $HOME, else of the account's home). Every set writes the whole file
// through a temporary of its own, synced, then renamed, so a kill mid-write leaves the old file or
// the new one; a temporary whose writer is gone is removed at the next start.
//
// Several games may share the folder at once: each change is made under an advisory lock on
// settings.lock, over the file as it is on disk at that moment (what the others wrote is kept),
// and UpdateInt computes the new value from the stored one inside the lock, so that concurrent
// starts all count.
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
    // Empty when there is none: no XDG_CONFIG_HOME, no HOME and no home in the password database.
    static std::string DefaultDirectory();
    static std::string DirectoryFrom(const char* xdgConfigHome, const char* home, const char* accountHome);

    static SettingsStore& Get();
    static void Install(SettingsStore* store);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // Sets `key` to next(stored value, or defaultValue) and returns it; the stored value is read
    // afresh under the lock, so another process's change in between is not lost.
    int UpdateInt(std::string_view key, int defaultValue, int (*next)(int));
    bool HasKey(std::string_view key) const;

    const std::string& filePath() const { return path_; }
    std::string corruptCopyPath() const { return path_ + ".corrupt"; }
    std::string lockPath() const { return dir_ + "/settings.lock"; }
    bool persistent() const { return persistent_; }  // false: values stay in memory for this run

    // A temporary younger than this may belong to a writer that is still running.
    static constexpr double kStaleTemporarySeconds = 300.0;

private:
    using Values = std::map<std::string, int, std::less<>>;
    void Load();
    void Parse(std::string_view text, Values& into);
    // Under the lock: the file read afresh, `key` set to next(its value or null), the whole written.
    template <class Next>
    int Change(std::string_view key, Next next);
    bool WriteAll();

    std::string dir_;
    std::string path_;
    Values values_;
    bool persistent_ = true;
    bool keepCorruptCopy_ = false;
    std::string originalText_;  // the file as read, while a corrupt copy is still to be kept
};

}  // namespace sg
