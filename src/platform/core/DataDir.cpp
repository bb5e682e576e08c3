/*
 * Derives the data folder from the executable's path as text, then checks that it exists; any
 * failed step gives an empty string.
 */
#include "platform/core/DataDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace sg {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so the length it returns bounds the string.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

}  // namespace

std::string DataDir::InstalledBeside(const std::string& exePath) {
    const size_t slash = exePath.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string bin = exePath.substr(0, slash);
    const size_t up = bin.rfind('/');
    // The last folder must be exactly bin: /usr/local/bin/spacegaze leads to
    // /usr/local/share/space-gaze, while /opt/build/spacegaze gives an empty result.
    if (up == std::string::npos || bin.compare(up + 1, std::string::npos, "bin") != 0) return {};
    std::string dir = bin.substr(0, up) + "/share/space-gaze";
    return IsDirectory(dir) ? dir : std::string();
}

const std::string& DataDir::Installed() {
    static const std::string dir = InstalledBeside(ExecutablePath());
    return dir;
}

}  // namespace sg
