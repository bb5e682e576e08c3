#include "platform/core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace sg {

FileLock::FileLock(const std::string& path, double waitSeconds) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    // Polled rather than blocking, so that the wait has an end.
    constexpr long kPollNanoseconds = 5'000'000;
    const long polls = long(waitSeconds * 1e9 / double(kPollNanoseconds));
    for (long i = 0;; ++i) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || i >= polls) return;
        const timespec pause{0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sg
