#include "platform/app/SettingsStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/FileLock.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sg {

namespace {
SettingsStore* gStore = nullptr;
// Begins with '#', so Parse skips it like a comment.
constexpr const char* kHeader = "# space-gaze settings 1";
// Two keys take a few dozen bytes; anything near this bound is not a settings file.
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxLineLength = 256;

// Creates each parent in turn: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the root slash,
// and a directory that already exists counts as success.
bool MakeDirs(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// Counting '\r' as space lets files with CRLF line ends parse.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A key must read back as itself: no separator, comment, control byte or outer space.
bool ValidKey(std::string_view key) {
    // Half the line limit leaves room for the value: 128 key bytes, '=' and at most 11 characters
    // for an int make 140, so a line written by WriteAll can be read back.
    if (key.empty() || key.size() > kMaxLineLength / 2 || Trim(key).size() != key.size()) return false;
    if (key[0] == '#') return false;
    for (char c : key)
        if (c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Accepts only text that is a number to its last character: strtoll stops at the x of "12x", so
// end falls short. On failure out is untouched.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty() || text.size() > 16) return false;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || end != s.c_str() + s.size() || v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}
}  // namespace

// Install must come first; the store is not owned here.
SettingsStore& SettingsStore::Get() { return *gStore; }
void SettingsStore::Install(SettingsStore* store) { gStore = store; }

std::string SettingsStore::DirectoryFrom(const char* xdgConfigHome, const char* home,
                                         const char* accountHome) {
    if (xdgConfigHome && *xdgConfigHome == '/') return std::string(xdgConfigHome) + "/space-gaze";
    // A relative home would put the settings in whatever folder the game was started from.
    for (const char* h : {home, accountHome})
        if (h && *h == '/') return std::string(h) + "/.config/space-gaze";
    return "";
}

std::string SettingsStore::DefaultDirectory() {
    const char* home = std::getenv("HOME");
    const char* accountHome = nullptr;
    if (!home || *home != '/') {
        const passwd* account = ::getpwuid(::getuid());
        accountHome = account ? account->pw_dir : nullptr;
    }
    return DirectoryFrom(std::getenv("XDG_CONFIG_HOME"), home, accountHome);
}

SettingsStore::SettingsStore(std::string directory)
    : dir_(directory.empty() ? DefaultDirectory() : std::move(directory)), path_(dir_ + "/settings.txt") {
    if (dir_.empty()) {
        persistent_ = false;
        Log::Warning(
            "settings: no home folder (HOME is unset and the account has none); they last until the game "
            "closes");
        return;
    }
#ifdef __EMSCRIPTEN__
    // The page mounted the folder from IndexedDB before main (settings_pre.js), or says why not.
    char why[160] = {};
    EM_ASM({ stringToUTF8(String(Module.sgStorage || 'no IndexedDB'), $0, $1); }, why, int(sizeof why));
    if (std::strcmp(why, "ok") != 0) {
        persistent_ = false;
        Log::Warning("settings: the browser keeps no storage for this page (%s); they last until it closes",
                     why);
    }
#endif
    Load();
}

void SettingsStore::Load() {
    // A kill between a temporary's creation and its rename leaves it behind; the settings file
    // itself is still whole, so the temporary is only litter. Another game's temporary in flight
    // is left to its rename.
    FileIO::RemoveStaleTemporaries(path_, kStaleTemporarySeconds);
    std::string text;
    if (auto err = FileIO::ReadRegular(path_, kMaxFileBytes, text)) {
        if (err->notFound) return;
        persistent_ = false;
        Log::Warning(
            "cannot read settings file %s (%s); using defaults and keeping changes in memory for this run",
            path_.c_str(), err->reason.c_str());
        return;
    }
    Parse(text, values_);
}

void SettingsStore::Parse(std::string_view text, Values& into) {
    std::vector<int> badLines;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        int value = 0;
        if (raw.size() > kMaxLineLength || eq == std::string_view::npos ||
            !ValidKey(Trim(line.substr(0, eq))) || !ParseInt(Trim(line.substr(eq + 1)), value)) {
            badLines.push_back(lineNo);
            continue;
        }
        into[std::string(Trim(line.substr(0, eq)))] = value;
    }
    // Read again before a change, a file still as it was at the start is not warned about twice.
    if (badLines.empty() || keepCorruptCopy_) return;
    std::string which;
    for (size_t i = 0; i < badLines.size() && i < 5; ++i)
        which += (i ? ", " : "") + std::to_string(badLines[i]);
    if (badLines.size() > 5) which += ", …";
    const bool one = badLines.size() == 1;
    Log::Warning("settings file %s: %s %s %s not KEY=INTEGER and ignored; the file as it was is kept as %s",
                 path_.c_str(), one ? "line" : "lines", which.c_str(), one ? "is" : "are",
                 corruptCopyPath().c_str());
    keepCorruptCopy_ = true;
    originalText_ = std::string(text);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
    Change(key, [value](const int*) { return value; });
}

int SettingsStore::UpdateInt(std::string_view key, int defaultValue, int (*next)(int)) {
    return Change(key, [&](const int* stored) { return next(stored ? *stored : defaultValue); });
}

template <class Next>
int SettingsStore::Change(std::string_view key, Next next) {
    auto apply = [&](Values& values) {
        auto it = values.find(key);
        const int v = next(it == values.end() ? nullptr : &it->second);
        values[std::string(key)] = v;
        return v;
    };
    if (!ValidKey(key)) {
        Log::Warning("settings key \"%.*s\" is not storable; ignored", int(key.size()), key.data());
        Values scratch = values_;
        return apply(scratch);
    }
    if (!persistent_) return apply(values_);
    if (!MakeDirs(dir_)) {
        persistent_ = false;
        Log::Warning("cannot write settings to %s; keeping them in memory for this run", dir_.c_str());
        return apply(values_);
    }
    FileLock lock(lockPath());
    // What another game wrote since this one read the file is kept; the change goes over it.
    std::string text;
    if (auto err = FileIO::ReadRegular(path_, kMaxFileBytes, text)) {
        if (!err->notFound) {
            persistent_ = false;
            Log::Warning("cannot read settings file %s (%s); keeping changes in memory for this run",
                         path_.c_str(), err->reason.c_str());
            return apply(values_);
        }
    } else {
        Values onDisk;
        Parse(text, onDisk);
        values_ = std::move(onDisk);
    }
    const int v = apply(values_);
    if (!WriteAll()) {
        persistent_ = false;
        Log::Warning("cannot write settings to %s; keeping them in memory for this run", dir_.c_str());
    }
    return v;
}

bool SettingsStore::WriteAll() {
    // The bad lines are the player's too: they survive beside the file before it is rewritten.
    if (keepCorruptCopy_) {
        if (FileIO::WriteAtomically(corruptCopyPath(), originalText_)) return false;
        keepCorruptCopy_ = false;
        originalText_.clear();
    }
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
    if (FileIO::WriteAtomically(path_, text)) return false;
#ifdef __EMSCRIPTEN__
    EM_ASM({ Module.sgSaveSettings(); });  // the renamed file, whole, into IndexedDB
#endif
    return true;
}

}  // namespace sg
