/*
 * Holds the compile-time table of settings keys and answers questions about it by linear search.
 * While loading, Config matches each file key with Find or IsTable, and words its warnings with
 * Expected and DefaultShown; its typed getters take their defaults from the same rows. A Choice
 * row packs its options and its default into one string, so the helpers here split that string at
 * each bar.
 */
#include "platform/app/ConfigSchema.h"

#include <cstdio>

namespace sg {

namespace {

// One row per key of config/game.toml. Read a key with Config::Number / Integer / Boolean / Text.
constexpr ConfigKey kKeys[] = {
    ConfigKey::Choice("xr.viewer", "cardboard-v2|cardboard-v1"),
    ConfigKey::Number("xr.mouse_degrees_per_pixel", 0.15, 0.001, 10.0),

    ConfigKey::Text("links.store", ""),
    ConfigKey::Text("links.facebook", ""),
    ConfigKey::Text("links.twitter", ""),
    ConfigKey::Text("links.instagram", ""),
    ConfigKey::Text("links.privacy_policy", ""),

    // The ads service's published sample units until the game has its own account.
    ConfigKey::Text("ads.android_banner", "ca-app-pub-3940256099942544/6300978111"),
    ConfigKey::Text("ads.android_interstitial", "ca-app-pub-3940256099942544/1033173712"),
    ConfigKey::Text("ads.android_rewarded", ""),
    ConfigKey::Text("ads.ios_banner", ""),
    ConfigKey::Text("ads.ios_interstitial", ""),
    ConfigKey::Text("ads.ios_rewarded", ""),
    ConfigKey::Text("ads.rewarded_interstitial", "ca-app-pub-3940256099942544/5354046379"),

    ConfigKey::Number("ads.service.load_delay", 1.0, 0.0, 600.0),
    ConfigKey::Choice("ads.service.banner", "fill|fail|noFill"),
    ConfigKey::Choice("ads.service.interstitial", "fill|fail|noFill"),
    ConfigKey::Choice("ads.service.rewarded", "fill|fail|noFill"),
    ConfigKey::Choice("ads.service.rewarded_interstitial", "fill|fail|noFill"),
};

// Fifteen significant digits hide binary rounding noise, so 0.15 prints as 0.15 and 600.0 as 600.
std::string Figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

std::string ConfigKey::DefaultText() const {
    if (type != Type::Choice) return text;
    std::string_view all(text);
    // "fill|fail|noFill" gives "fill"; with no bar, find returns npos and substr takes the whole
    // string.
    return std::string(all.substr(0, all.find('|')));
}

// Compares whole options, case included: "noFill" matches on the third pass, while "fil" matches
// none.
bool ConfigKey::AllowsChoice(std::string_view value) const {
    std::string_view rest(text);
    for (;;) {
        size_t bar = rest.find('|');
        if (rest.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) return false;
        rest.remove_prefix(bar + 1);
    }
}

std::string ConfigKey::Expected() const {
    switch (type) {
        case Type::Number:
            return "a number from " + Figure(min) + " to " + Figure(max);
        case Type::Integer:
            return "an integer from " + Figure(min) + " to " + Figure(max);
        case Type::Boolean:
            return "true or false";
        case Type::Text:
            return "a string";
        case Type::Choice: {
            std::string out = "one of ";
            std::string_view rest(text);
            for (bool first = true;; first = false) {
                size_t bar = rest.find('|');
                // Builds text such as: one of "fill", "fail", "noFill".
                out += (first ? "\"" : ", \"") + std::string(rest.substr(0, bar)) + "\"";
                if (bar == std::string_view::npos) return out;
                rest.remove_prefix(bar + 1);
            }
        }
    }
    return "";
}

std::string ConfigKey::DefaultShown() const {
    switch (type) {
        case Type::Number:
        case Type::Integer:
            return Figure(defaultNumber);
        case Type::Boolean:
            return defaultNumber != 0.0 ? "true" : "false";
        case Type::Text:
        case Type::Choice:
            return '"' + DefaultText() + '"';
    }
    return "";
}

std::span<const ConfigKey> ConfigSchema::Keys() { return kKeys; }

// The result points into the static table, so it stays valid for the whole run; null means
// undeclared.
const ConfigKey* ConfigSchema::Find(std::string_view path) {
    for (const ConfigKey& k : kKeys)
        if (path == k.path) return &k;
    return nullptr;
}

bool ConfigSchema::IsTable(std::string_view path) {
    for (const ConfigKey& k : kKeys) {
        std::string_view p(k.path);
        // The size test keeps p[path.size()] in range, and the dot makes the match end at a
        // segment: "ads.service" fits "ads.service.banner", but "ad" does not.
        if (p.size() > path.size() && p.substr(0, path.size()) == path && p[path.size()] == '.') return true;
    }
    return false;
}

}  // namespace sg
