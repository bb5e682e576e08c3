#include "game/PlayerOptions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/SettingsStore.h"

namespace sg {

namespace {

// An option's values are either a range in equal steps (stepping stops at the ends) or a short
// list of choices (stepping wraps round).
struct Spec {
    const char* key;
    const char* name;
    int defaultValue;
    int min, max, step;  // a range when step > 0
    int choices[3];      // else these, choiceCount of them
    int choiceCount;
};

constexpr Spec kSpecs[PlayerOptions::kCount] = {
    {"MusicVolume", "musicVolume", 100, 0, 100, 10, {}, 0},
    {"EffectsVolume", "effectsVolume", 100, 0, 100, 10, {}, 0},
    {"VoiceVolume", "voiceVolume", 100, 0, 100, 10, {}, 0},
    {"VoiceDucking", "voiceDucking", 1, 0, 0, 0, {0, 1}, 2},
    {"Subtitles", "subtitles", 1, 0, 0, 0, {0, 1}, 2},
    {"SubtitleSize", "subtitleSize", 100, 0, 0, 0, {100, 125, 150}, 3},
    {"TextSize", "textSize", 100, 0, 0, 0, {100, 125, 150}, 3},
    {"ComfortVignette", "comfortVignette", 0, 0, 0, 0, {0, 1, 2}, 3},
    {"SnapTurn", "snapTurn", 0, 0, 0, 0, {0, 1}, 2},
    {"ColourSafePalette", "colourSafePalette", 0, 0, 0, 0, {0, 1}, 2},
    {"HoldStill", "holdStill", 0, 0, 0, 0, {0, 1}, 2},
    {"GazeDwellMs", "dwellTime", 1000, 600, 2000, 200, {}, 0},
};

const Spec& SpecOf(PlayerOptions::Option o) { return kSpecs[int(o)]; }

bool IsBoolean(const Spec& s) { return s.step == 0 && s.choiceCount == 2 && s.choices[1] == 1; }

constexpr std::array<int, PlayerOptions::kCount> DefaultValues() {
    std::array<int, PlayerOptions::kCount> values{};
    for (int i = 0; i < PlayerOptions::kCount; ++i) values[size_t(i)] = kSpecs[i].defaultValue;
    return values;
}

}  // namespace

std::array<int, PlayerOptions::kCount> PlayerOptions::values_ = DefaultValues();

int PlayerOptions::Get(Option option) { return values_[size_t(option)]; }

const char* PlayerOptions::Key(Option option) { return SpecOf(option).key; }
const char* PlayerOptions::Name(Option option) { return SpecOf(option).name; }
int PlayerOptions::Default(Option option) { return SpecOf(option).defaultValue; }

bool PlayerOptions::Valid(Option option, int value) {
    const Spec& s = SpecOf(option);
    if (s.step > 0) return value >= s.min && value <= s.max && (value - s.min) % s.step == 0;
    for (int i = 0; i < s.choiceCount; ++i)
        if (s.choices[i] == value) return true;
    return false;
}

void PlayerOptions::Set(Option option, int value) {
    const Spec& s = SpecOf(option);
    int snapped = s.defaultValue;
    if (s.step > 0) {
        const int v = value < s.min ? s.min : value > s.max ? s.max : value;
        snapped = s.min + (v - s.min + s.step / 2) / s.step * s.step;
    } else {
        int best = s.choices[0];
        for (int i = 1; i < s.choiceCount; ++i)
            if (std::abs(s.choices[i] - value) < std::abs(best - value)) best = s.choices[i];
        snapped = best;
    }
    if (values_[size_t(option)] != snapped) {
        values_[size_t(option)] = snapped;
        ++revision_;
    }
    SettingsStore::Get().SetInt(s.key, snapped);
}

void PlayerOptions::Step(Option option, int direction) {
    const Spec& s = SpecOf(option);
    const int current = Get(option);
    if (s.step > 0) {
        Set(option, current + (direction > 0 ? s.step : -s.step));
        return;
    }
    int at = 0;
    while (at < s.choiceCount && s.choices[at] != current) ++at;
    at = (at + (direction > 0 ? 1 : s.choiceCount - 1)) % s.choiceCount;
    Set(option, s.choices[at]);
}

void PlayerOptions::Load(const SettingsStore& store) {
    for (int i = 0; i < kCount; ++i) {
        const auto option = Option(i);
        const Spec& s = SpecOf(option);
        // Any value the game never writes (a hand edit, an old or damaged file) is the default.
        const int stored = store.GetInt(s.key, s.defaultValue);
        values_[size_t(i)] = Valid(option, stored) ? stored : s.defaultValue;
    }
    ++revision_;
}

void PlayerOptions::ResetToDefaults() {
    values_ = DefaultValues();
    ++revision_;
}

std::string PlayerOptions::Json() {
    static const char* const kVignette[] = {"off", "low", "high"};
    std::string out = "{";
    char buf[64];
    for (int i = 0; i < kCount; ++i) {
        const Spec& s = kSpecs[i];
        const int v = values_[size_t(i)];
        if (Option(i) == Option::comfortVignette)
            std::snprintf(buf, sizeof buf, "\"%s\"", kVignette[v]);
        else if (Option(i) == Option::dwellTime)
            std::snprintf(buf, sizeof buf, "%.1f", double(v) * 0.001);
        else if (IsBoolean(s))
            std::snprintf(buf, sizeof buf, "%s", v ? "true" : "false");
        else
            std::snprintf(buf, sizeof buf, "%d", v);
        out += i ? ", \"" : "\"";
        out += s.name;
        out += "\": ";
        out += buf;
    }
    return out + "}";
}

}  // namespace sg
