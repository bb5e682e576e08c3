#include "platform/core/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace sg {

namespace {

std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a regular file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that the caller sees the error a close may report (delayed write errors).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SyncDirectory(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

// PATH.tmp.PID.RANDOM: the pid tells a later start whether its writer still runs; the random part
// keeps two writers of one process (or a reused pid) apart.
std::string OwnTemporaryName(const std::string& path) {
    static std::atomic<unsigned long long> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    unsigned long long mix = (unsigned long long)now ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    mix ^= mix >> 29;
    char tail[48];
    std::snprintf(tail, sizeof tail, ".%ld.%012llx", long(::getpid()), mix & 0xFFFFFFFFFFFFull);
    return FileIO::TemporaryPrefix(path) + tail;
}

// The writer's pid in a temporary's name after PREFIX, or 0 when the name holds none (the
// single shared name of older builds).
long WriterPid(std::string_view tail) {
    if (tail.size() < 2 || tail[0] != '.') return 0;
    long pid = 0;
    size_t i = 1;
    for (; i < tail.size() && tail[i] >= '0' && tail[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (tail[i] - '0');
    return i < tail.size() && tail[i] == '.' ? pid : 0;
}

}  // namespace

std::optional<FileIO::ReadError> FileIO::ReadRegular(const std::string& path, size_t maxBytes,
                                                     std::string& out) {
    out.clear();
    auto fail = [&out](std::string reason) {
        out.clear();
        return ReadError{false, std::move(reason)};
    };
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return ReadError{errno == ENOENT || errno == ENOTDIR, std::strerror(errno)};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(NotRegular(st.st_mode));
    if (size_t(st.st_size) > maxBytes) return fail(tooLarge);
    // The file may change while it is read: read to its end, but never past the bound.
    out.resize(size_t(st.st_size) + 1);
    size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (have > maxBytes) return fail(tooLarge);
            out.resize(have + 4096);
        }
        ssize_t n = ::read(fd.get(), out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        have += size_t(n);
    }
    if (have > maxBytes) return fail(tooLarge);
    out.resize(have);
    return std::nullopt;
}

std::optional<std::string> FileIO::CheckWritable(const std::string& path) {
    struct stat st {};
    // stat, not lstat: a link to a regular file is written through (see WriteAtomically).
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
        return std::nullopt;
    }
    if (errno != ENOENT) return std::string(std::strerror(errno));
    struct stat dir {};
    std::string d = DirectoryOf(path);
    if (::stat(d.c_str(), &dir) != 0) return "no directory " + d;
    if (!S_ISDIR(dir.st_mode)) return d + " is not a directory";
    return std::nullopt;
}

std::optional<std::string> FileIO::WriteAtomically(const std::string& path, std::string_view data) {
    if (auto why = CheckWritable(path)) return why;
    // A link is replaced at its target, so the link itself survives.
    std::string target = path;
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return std::string(std::strerror(errno));
        target = resolved;
    }
    // O_EXCL: this write owns the file it creates. Another writer's temporary is never touched,
    // so its rename can never put a file emptied by this one in place.
    std::string tmp;
    int raw = -1;
    for (int attempt = 0; attempt < 8 && raw < 0; ++attempt) {
        tmp = OwnTemporaryName(target);
        raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (raw < 0 && errno != EEXIST) break;
    }
    Fd fd(raw);
    if (fd.get() < 0) return std::string(std::strerror(errno));
    const std::string dir = DirectoryOf(target);
    bool ok = WriteAll(fd.get(), data);
    // The data must be on disk before the rename makes it the file, and the temporary's own entry
    // in the folder with it: after a crash the name then holds the whole new file or the old one.
    if (ok && ::fsync(fd.get()) != 0) ok = false;
    int savedErrno = errno;
    if (!fd.Close() && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) SyncDirectory(dir);
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return std::string(std::strerror(savedErrno));
    }
    // The rename itself reaches the disk with the directory.
    SyncDirectory(dir);
    return std::nullopt;
}

int FileIO::RemoveStaleTemporaries(const std::string& path, double maxAgeSeconds) {
    const std::string dir = DirectoryOf(path);
    const size_t slash = path.rfind('/');
    const std::string prefix = TemporaryPrefix(slash == std::string::npos ? path : path.substr(slash + 1));
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = dir + "/" + std::string(name);
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;
        const long pid = WriterPid(name.substr(prefix.size()));
        const bool writerGone = pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        const bool old = double(now - st.st_mtime) > maxAgeSeconds;
        if ((writerGone || old) && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace sg
