#pragma once
// The keys config/game.toml may hold: each with its type, its range or choices, and its default.
// Config checks a file against this table when it loads it; a key not in the table is unknown.

#include <span>
#include <string>
#include <string_view>

namespace sg {

struct ConfigKey {
    enum class Type { Number, Integer, Boolean, Text, Choice };

    const char* path = "";
    Type type = Type::Number;
    double defaultNumber = 0.0;  // Number, Integer, Boolean (0 or 1)
    double min = 0.0;            // Number, Integer: inclusive range
    double max = 0.0;
    const char* text = "";  // Text: the default; Choice: the choices "a|b|c", the first the default

    static constexpr ConfigKey Number(const char* path, double def, double min, double max) {
        return ConfigKey{path, Type::Number, def, min, max, ""};
    }
    static constexpr ConfigKey Integer(const char* path, long long def, long long min, long long max) {
        return ConfigKey{path, Type::Integer, double(def), double(min), double(max), ""};
    }
    static constexpr ConfigKey Boolean(const char* path, bool def) {
        return ConfigKey{path, Type::Boolean, def ? 1.0 : 0.0, 0.0, 1.0, ""};
    }
    static constexpr ConfigKey Text(const char* path, const char* def) {
        return ConfigKey{path, Type::Text, 0.0, 0.0, 0.0, def};
    }
    static constexpr ConfigKey Choice(const char* path, const char* choices) {
        return ConfigKey{path, Type::Choice, 0.0, 0.0, 0.0, choices};
    }

    std::string DefaultText() const;  // Text and Choice
    bool AllowsChoice(std::string_view value) const;
    std::string Expected() const;      // "a number from 0 to 600", "one of \"fill\", \"fail\"", …
    std::string DefaultShown() const;  // the default as a config file would write it
};

class ConfigSchema {
public:
    static std::span<const ConfigKey> Keys();
    static const ConfigKey* Find(std::string_view path);
    // True when `path` is a table that holds declared keys ("ads", "ads.service").
    static bool IsTable(std::string_view path);
};

}  // namespace sg
