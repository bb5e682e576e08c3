#pragma once
// Tuning values, outside links and ad unit ids from config/game.toml, read by dotted path
// ("links.store"). A missing file means defaults; a malformed one is an error by value. Each key
// is declared with its type and range in ConfigSchema; a declared key with a bad value is one
// warning naming the file, line, key, value and what was expected, and reads as its default.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

struct ConfigError {
    std::string file;
    int line = 0;  // 0: the file as a whole (not a regular file, too large, unreadable)
    std::string reason;
    std::string Message() const;  // "FILE:LINE: reason", or "FILE: reason"
};

class Config {
public:
    Config();
    ~Config();
    Config(Config&&) noexcept;
    Config& operator=(Config&&) noexcept;

    static Config& Get();
    static void Install(Config* config);

    // Reads the file; a missing file leaves every value at its default unless it must exist (a
    // file named on the command line). Only a regular file of bounded size is read, so a FIFO or
    // a device never blocks the start.
    std::optional<ConfigError> LoadFile(const std::string& path, bool mustExist = false);
    std::optional<ConfigError> LoadString(std::string_view text, const std::string& sourceName = "string");
    static std::string DefaultPath();  // the installed game's config/game.toml, else the source tree's

    // Declared keys: the file's value when it is good, else the declared default.
    double Number(std::string_view path) const;
    long long Integer(std::string_view path) const;
    bool Boolean(std::string_view path) const;
    std::string Text(std::string_view path) const;  // Text and Choice keys

    // Any key, with the caller's fallback for a missing value or one of another type.
    std::string GetString(std::string_view path, std::string_view fallback = "") const;
    double GetNumber(std::string_view path, double fallback = 0.0) const;  // integers too; finite only
    long long GetInt(std::string_view path, long long fallback = 0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;
    bool Has(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sg
