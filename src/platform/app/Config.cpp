// Header-only, so that the no-exception build of the parser is the one compiled in.
#define TOML_HEADER_ONLY 1
// With exceptions off, toml::parse returns a result that must be tested before its table is taken,
// as LoadString does.
#define TOML_EXCEPTIONS 0
// The parser's own assertions must not end the game on a hostile file: in a debug build they
// abort, and in a release build with clang they become optimiser assumptions. Its error
// reporting, which follows each of them, is what the game relies on.
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT(expr) static_assert(true)
#define TOML_ASSERT_ASSUME(expr) static_assert(true)
#include <toml++/toml.h>

#include "platform/app/Config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/app/ConfigSchema.h"
#include "platform/app/TomlBounds.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

namespace sg {

namespace {

Config* gConfig = nullptr;

std::string Shortened(std::string s, size_t limit = 80) {
    if (s.size() <= limit) return s;
    s.resize(limit);
    return s + "…";
}

// Quotes text from the file so that a warning stays on one line: a newline becomes \x0A, and
// quotes and backslashes are written as hex too. The loop takes unsigned char because, where char
// is signed, UTF-8 bytes would be negative and fall under the 0x20 test.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    // The closing quote is added after the cut, so a shortened value still ends with one.
    return Shortened(out) + "\"";
}

// Finds the fewest digits that read back as the same double: 0.25 prints as 0.2 at precision 1,
// which fails, then as 0.25 at precision 2. Seventeen digits are enough for any finite double, so
// the loop ends with a faithful text.
std::string ShortestDouble(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// The value as the file wrote it, for a warning.
std::string Shown(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string:
            return Quoted(node.as_string()->get());
        case toml::node_type::integer:
            return std::to_string(node.as_integer()->get());
        case toml::node_type::floating_point:
            return ShortestDouble(node.as_floating_point()->get());
        case toml::node_type::boolean:
            return node.as_boolean()->get() ? "true" : "false";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        default:
            return "a date or time";
    }
}

bool IsBareKey(std::string_view k) {
    if (k.empty()) return false;
    for (char c : k)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// The range is inclusive. A Number key takes an integer as well, but an Integer key refuses 5.0,
// and a NaN or infinity is refused before the comparison.
bool Acceptable(const ConfigKey& key, const toml::node& node) {
    switch (key.type) {
        case ConfigKey::Type::Number: {
            std::optional<double> v;
            if (node.is_floating_point() || node.is_integer()) v = node.value<double>();
            return v && std::isfinite(*v) && *v >= key.min && *v <= key.max;
        }
        case ConfigKey::Type::Integer: {
            if (!node.is_integer()) return false;
            double v = double(node.as_integer()->get());
            return v >= key.min && v <= key.max;
        }
        case ConfigKey::Type::Boolean:
            return node.is_boolean();
        case ConfigKey::Type::Text:
            return node.is_string();
        case ConfigKey::Type::Choice:
            return node.is_string() && key.AllowsChoice(node.as_string()->get());
    }
    return false;
}

// Warns about each bad or unknown key of the file and removes the bad ones, so that every read
// of a declared key meets either a good value or none.
class Validator {
public:
    explicit Validator(const std::string& file) : file_(file) {}

    // Checks one table and descends into declared sub-tables, with prefix as the dotted path so
    // far: "service" under "ads" becomes "ads.service". Keys are only marked for removal here,
    // since erasing one would disturb the loop over the same table.
    void Walk(toml::table& table, const std::string& prefix, bool known) {
        for (auto&& [k, node] : table) {
            const std::string segment(k.str());
            const std::string path = prefix.empty() ? segment : prefix + "." + segment;
            const std::string shown = prefix.empty() ? Display(segment) : prefix + "." + Display(segment);
            const int line = int(k.source().begin.line);
            // Only a bare segment may match the schema. Otherwise a quoted top-level key
            // "links.store" would form the same path as store inside links and pass for it.
            const ConfigKey* key = known && IsBareKey(segment) ? ConfigSchema::Find(path) : nullptr;
            if (key) {
                if (!Acceptable(*key, node)) {
                    Warn(line, shown + " = " + Shown(node) + ": expected " + key->Expected() + "; using " +
                                   key->DefaultShown());
                    erase_.emplace_back(&table, segment);
                }
            } else if (known && IsBareKey(segment) && ConfigSchema::IsTable(path)) {
                if (toml::table* sub = node.as_table()) {
                    Walk(*sub, path, true);
                } else {
                    Warn(line,
                         shown + " = " + Shown(node) + ": expected a table of settings; using the defaults");
                    erase_.emplace_back(&table, segment);
                }
            } else {
                // An unknown key stays in the table, so GetString and the other fallback readers
                // can still find it.
                Warn(line, "unknown key " + Shortened(shown) + "; it is ignored");
            }
        }
    }

    // The warnings in the file's order (the parser's tables are sorted by key), then the bad
    // values go.
    void Finish() {
        // A stable sort keeps warnings for the same line in the order Walk met them.
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [line, text] : warnings_)
            Log::Warning("%s:%d: %s", file_.c_str(), line, text.c_str());
        for (auto& [table, key] : erase_) table->erase(key);
    }

private:
    static std::string Display(const std::string& segment) {
        return IsBareKey(segment) ? segment : Quoted(segment);
    }

    void Warn(int line, std::string text) { warnings_.emplace_back(line, std::move(text)); }

    const std::string& file_;
    std::vector<std::pair<int, std::string>> warnings_;
    // These point into the tables being walked, which must stay where they are until Finish has
    // erased the keys.
    std::vector<std::pair<toml::table*, std::string>> erase_;
};

// Looks the key up and checks its type; a Choice key may also be read as Text. On a mismatch it
// logs and returns a blank key, so the caller's default becomes 0, false or an empty string,
// though a fitting value in the file still wins.
const ConfigKey& Declared(std::string_view path, ConfigKey::Type type) {
    static const ConfigKey kNone{};
    const ConfigKey* key = ConfigSchema::Find(path);
    bool typeFits =
        key && (key->type == type || (type == ConfigKey::Type::Text && key->type == ConfigKey::Type::Choice));
    if (!typeFits) {
        Log::Error("config: %.*s is not declared as that type in the config schema", int(path.size()),
                   path.data());
        return kNone;
    }
    return *key;
}

}  // namespace

struct Config::Impl {
    toml::table table;
};

std::string ConfigError::Message() const {
    if (line <= 0) return file + ": " + reason;
    return file + ":" + std::to_string(line) + ": " + reason;
}

// These are defined here because unique_ptr needs the complete Impl to destroy it. A moved-from
// Config has no Impl and must not be read until another is assigned to it.
Config::Config() : impl_(std::make_unique<Impl>()) {}
Config::~Config() = default;
Config::Config(Config&&) noexcept = default;
Config& Config::operator=(Config&&) noexcept = default;

// Install stores a bare pointer and must come before Get; the caller keeps ownership and must keep
// the object alive.
Config& Config::Get() { return *gConfig; }
void Config::Install(Config* config) { gConfig = config; }

std::string Config::DefaultPath() {
#ifdef SG_SOURCE_DIR
    return std::string(SG_SOURCE_DIR) + "/config/game.toml";
#else
    // Relative, so it depends on the working directory.
    return "config/game.toml";
#endif
}

std::optional<ConfigError> Config::LoadFile(const std::string& path) {
    std::string text;
    if (auto err = FileIO::ReadRegular(path, TomlBounds::kMaxBytes, text)) {
        if (err->notFound) return std::nullopt;  // no file: defaults
        return ConfigError{path, 0, "cannot read: " + err->reason};
    }
    return LoadString(text, path);
}

// The new table replaces the old one only at the end, so text that is out of bounds or malformed
// leaves the earlier values in place. Bad values alone are not an error: the validator warns,
// removes them, and the load succeeds.
std::optional<ConfigError> Config::LoadString(std::string_view text, const std::string& sourceName) {
    if (auto v = TomlBounds::Check(text)) return ConfigError{sourceName, v->line, v->reason};
    toml::parse_result result = toml::parse(text, std::string_view(sourceName));
    if (!result) {
        const toml::parse_error& e = result.error();
        return ConfigError{sourceName, int(e.source().begin.line), std::string(e.description())};
    }
    toml::table table = std::move(result).table();
    Validator validator(sourceName);
    validator.Walk(table, "", true);
    validator.Finish();
    impl_->table = std::move(table);
    return std::nullopt;
}

double Config::Number(std::string_view path) const {
    const ConfigKey& key = Declared(path, ConfigKey::Type::Number);
    return GetNumber(path, key.defaultNumber);
}

long long Config::Integer(std::string_view path) const {
    const ConfigKey& key = Declared(path, ConfigKey::Type::Integer);
    // Defaults are held as double, which is exact for integers up to 2^53.
    return GetInt(path, (long long)key.defaultNumber);
}

bool Config::Boolean(std::string_view path) const {
    const ConfigKey& key = Declared(path, ConfigKey::Type::Boolean);
    return GetBool(path, key.defaultNumber != 0.0);
}

std::string Config::Text(std::string_view path) const {
    const ConfigKey& key = Declared(path, ConfigKey::Type::Text);
    return GetString(path, key.DefaultText());
}

std::string Config::GetString(std::string_view path, std::string_view fallback) const {
    // Copied into a string, so the result depends on neither the table nor the fallback's buffer.
    return std::string(impl_->table.at_path(path).value_or(fallback));
}

double Config::GetNumber(std::string_view path, double fallback) const {
    auto node = impl_->table.at_path(path);
    if (!node.is_floating_point() && !node.is_integer()) return fallback;
    if (auto v = node.value<double>(); v && std::isfinite(*v)) return *v;
    return fallback;
}

long long Config::GetInt(std::string_view path, long long fallback) const {
    auto node = impl_->table.at_path(path);
    // A float such as 2.0 gives the fallback rather than being converted.
    if (!node.is_integer()) return fallback;
    return node.as_integer()->get();
}

bool Config::GetBool(std::string_view path, bool fallback) const {
    return impl_->table.at_path(path).value_or(fallback);
}

// False too for a declared key whose bad value was removed at load.
bool Config::Has(std::string_view path) const { return bool(impl_->table.at_path(path)); }

}  // namespace sg
