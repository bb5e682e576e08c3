#pragma once
// Reading and writing the files the game is handed (config, input script, settings, state,
// screenshots) so that no path can hang, exhaust or corrupt anything:
// - a read takes regular files only, of bounded size, and never blocks (a FIFO or a device is
//   refused at once, not opened for a blocking read);
// - a write goes to a temporary of the writer's own (PATH.tmp.PID.RANDOM), is flushed, synced and
//   closed with every step checked, and is then renamed over PATH, so PATH is always the old file
//   or the new one, never a part, even while other processes write it too.

#include <optional>
#include <string>
#include <string_view>

namespace sg {

class FileIO {
public:
    struct ReadError {
        bool notFound = false;  // nothing is there (callers may take it as "use defaults")
        std::string reason;     // "is a directory, not a regular file", "permission denied", …
    };

    // The whole file into `out`; a file larger than maxBytes is refused.
    static std::optional<ReadError> ReadRegular(const std::string& path, size_t maxBytes, std::string& out);

    // Why `path` cannot be written by WriteAtomically, or nothing when it can be tried: an existing
    // path that is not a regular file (a device, a FIFO, a directory) is never replaced.
    static std::optional<std::string> CheckWritable(const std::string& path);

    // Replaces `path` with `data`; on failure the reason, no temporary left, and `path` untouched.
    static std::optional<std::string> WriteAtomically(const std::string& path, std::string_view data);

    // What every temporary of `path` starts with; the rest is the writer's pid and a random part.
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp"; }

    // Removes the temporaries of `path` that no writer will rename any more: those of a process
    // that is gone, and any older than maxAgeSeconds (a pid may have been reused). Returns how
    // many went.
    static int RemoveStaleTemporaries(const std::string& path, double maxAgeSeconds);
};

}  // namespace sg
