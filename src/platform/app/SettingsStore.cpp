#include "platform/app/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace sg {

namespace {
SettingsStore* gStore = nullptr;
constexpr const char* kHeader = "# space-gaze settings 1";

bool MakeDirs(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool ValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == '=' || c == '\n' || c == '\r' || c == '#' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}
}  // namespace

SettingsStore& SettingsStore::Get() { return *gStore; }
void SettingsStore::Install(SettingsStore* store) { gStore = store; }

std::string SettingsStore::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/space-gaze";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/space-gaze";
}

SettingsStore::SettingsStore(std::string directory)
    : dir_(directory.empty() ? DefaultDirectory() : std::move(directory)), path_(dir_ + "/settings.txt") {
    Load();
}

void SettingsStore::Load() {
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT)
            Log::Warning("cannot read settings file %s (%s); using defaults", path_.c_str(), strerror(errno));
        return;
    }
    std::map<std::string, int, std::less<>> read;
    char line[512];
    int lineNo = 0;
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        ++lineNo;
        size_t len = std::strlen(line);
        if (len == sizeof line - 1 && line[len - 1] != '\n') ok = false;  // overlong line
        while (len && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = '\0';
        if (len == 0 || line[0] == '#') continue;
        char* eq = std::strchr(line, '=');
        if (!eq || eq == line) {
            ok = false;
            break;
        }
        *eq = '\0';
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(eq + 1, &end, 10);
        if (errno || end == eq + 1 || *end != '\0' || v < INT32_MIN || v > INT32_MAX || !ValidKey(line)) {
            ok = false;
            break;
        }
        read[line] = int(v);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) {
        Log::Warning("settings file %s is corrupt (line %d); using defaults", path_.c_str(), lineNo);
        return;
    }
    values_ = std::move(read);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        Log::Warning("settings key \"%.*s\" is not storable; ignored", int(key.size()), key.data());
        return;
    }
    values_[std::string(key)] = value;
    if (persistent_ && !WriteAll()) {
        persistent_ = false;
        Log::Warning("cannot write settings to %s; keeping them in memory for this run", dir_.c_str());
    }
}

bool SettingsStore::WriteAll() {
    if (!MakeDirs(dir_)) return false;
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The data must be on disk before the rename makes it the settings file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace sg
