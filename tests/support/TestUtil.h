#pragma once
// Test support that needs only the core: a temporary directory, a whole-file read and a capture
// of the log.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace sg::test {
// A directory under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// The names of the write temporaries of `path` beside it (PATH.tmp…), sorted.
std::vector<std::string> TemporariesOf(const std::string& path);

// Collects every log line (all levels) while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    int Count(const std::string& fragment) const;  // lines containing the fragment
    bool Contains(const std::string& fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogLevel previousLevel_;
};

}  // namespace sg::test
