#pragma once
// An advisory lock on a file, held for the lifetime of the object: the processes that share a
// folder of files (two games on one settings folder) take it around a read-change-write, so that
// no change of one is lost to the other. It waits a bounded time for another holder, then goes on
// without the lock (locked() false): a stuck process must not freeze the game.

#include <string>

namespace sg {

class FileLock {
public:
    explicit FileLock(const std::string& path, double waitSeconds = 2.0);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

}  // namespace sg
