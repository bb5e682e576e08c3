// Header-only, so that the no-exception build of the parser is the one compiled in.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#include "platform/app/Config.h"

#include <sys/stat.h>

#include <toml++/toml.h>

namespace sg {

namespace {
Config* gConfig = nullptr;
}

struct Config::Impl {
    toml::table table;
};

std::string ConfigError::Message() const { return file + ":" + std::to_string(line) + ": " + reason; }

Config::Config() : impl_(std::make_unique<Impl>()) {}
Config::~Config() = default;
Config::Config(Config&&) noexcept = default;
Config& Config::operator=(Config&&) noexcept = default;

Config& Config::Get() { return *gConfig; }
void Config::Install(Config* config) { gConfig = config; }

std::string Config::DefaultPath() {
#ifdef SG_SOURCE_DIR
    return std::string(SG_SOURCE_DIR) + "/config/game.toml";
#else
    return "config/game.toml";
#endif
}

std::optional<ConfigError> Config::LoadFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;  // no file: defaults
    toml::parse_result result = toml::parse_file(path);
    if (!result) {
        const toml::parse_error& e = result.error();
        return ConfigError{path, int(e.source().begin.line), std::string(e.description())};
    }
    impl_->table = std::move(result).table();
    return std::nullopt;
}

std::optional<ConfigError> Config::LoadString(std::string_view text, const std::string& sourceName) {
    toml::parse_result result = toml::parse(text, sourceName);
    if (!result) {
        const toml::parse_error& e = result.error();
        return ConfigError{sourceName, int(e.source().begin.line), std::string(e.description())};
    }
    impl_->table = std::move(result).table();
    return std::nullopt;
}

std::string Config::GetString(std::string_view path, std::string_view fallback) const {
    return std::string(impl_->table.at_path(path).value_or(fallback));
}

double Config::GetNumber(std::string_view path, double fallback) const {
    auto node = impl_->table.at_path(path);
    if (auto v = node.value<double>()) return *v;  // toml++ converts integers too
    return fallback;
}

long long Config::GetInt(std::string_view path, long long fallback) const {
    return impl_->table.at_path(path).value_or(fallback);
}

bool Config::GetBool(std::string_view path, bool fallback) const {
    return impl_->table.at_path(path).value_or(fallback);
}

bool Config::Has(std::string_view path) const { return bool(impl_->table.at_path(path)); }

}  // namespace sg
