#pragma once
// Tuning values, outside links and ad unit ids from config/game.toml, read by dotted path
// ("links.store"). A missing file means defaults; a malformed one is an error by value.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

struct ConfigError {
    std::string file;
    int line = 0;
    std::string reason;
    std::string Message() const;  // "FILE:LINE: reason"
};

class Config {
public:
    Config();
    ~Config();
    Config(Config&&) noexcept;
    Config& operator=(Config&&) noexcept;

    static Config& Get();
    static void Install(Config* config);

    // Reads the file; a missing file leaves every value at its default.
    std::optional<ConfigError> LoadFile(const std::string& path);
    std::optional<ConfigError> LoadString(std::string_view text, const std::string& sourceName = "string");
    static std::string DefaultPath();  // config/game.toml of the source tree

    std::string GetString(std::string_view path, std::string_view fallback = "") const;
    double GetNumber(std::string_view path, double fallback = 0.0) const;  // integers too
    long long GetInt(std::string_view path, long long fallback = 0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;
    bool Has(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sg
