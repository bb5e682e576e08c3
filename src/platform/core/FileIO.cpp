#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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
    const std::string tmp = TemporaryPath(target);
    // Whatever sits at the temporary's name (a stale one, a FIFO, a link) goes; O_EXCL then makes
    // sure this write owns the file it creates.
    ::unlink(tmp.c_str());
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return std::string(std::strerror(errno));
    bool ok = WriteAll(fd.get(), data);
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(fd.get()) != 0) ok = false;
    int savedErrno = errno;
    if (!fd.Close() && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return std::string(std::strerror(savedErrno));
    }
    // The rename itself reaches the disk with the directory.
    Fd dir(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

}  // namespace sg
