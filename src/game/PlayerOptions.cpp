/*
 * Keeps the current option values in one static array indexed by the enum, beside a constant table
 * of each option's store key, report name, default and permitted values. Set, Valid and Load judge
 * values by that table, so the array holds only permitted ones. Set also writes through to the
 * settings store, while Load and ResetToDefaults change memory alone.
 */
#include "game/PlayerOptions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/SettingsStore.h"

namespace sg {

namespace {

// An option's values are either a range in equal steps (stepping stops at the ends) or a short
// list of choices (stepping wraps round).
struct OptionEntry {
    const char* key;
    const char* name;
    int defaultValue;
    int min, max, step;  // a range when step > 0
    int choices[3];      // else these, choiceCount of them
    int choiceCount;
};

// Rows are found by position, so they must stand in the order of the Option enum; two swapped rows
// would still compile and exchange their keys and limits.
constexpr OptionEntry kOptions[PlayerOptions::kCount] = {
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

const OptionEntry& EntryOf(PlayerOptions::Option o) { return kOptions[int(o)]; }

bool IsBoolean(const OptionEntry& e) { return e.step == 0 && e.choiceCount == 2 && e.choices[1] == 1; }

constexpr std::array<int, PlayerOptions::kCount> DefaultValues() {
    std::array<int, PlayerOptions::kCount> values{};
    for (int i = 0; i < PlayerOptions::kCount; ++i) values[size_t(i)] = kOptions[i].defaultValue;
    return values;
}

}  // namespace

// The initialiser is a constant expression, so the defaults are in place before any constructor of
// a static object can read them.
std::array<int, PlayerOptions::kCount> PlayerOptions::values_ = DefaultValues();

int PlayerOptions::Get(Option option) { return values_[size_t(option)]; }

const char* PlayerOptions::Key(Option option) { return EntryOf(option).key; }
const char* PlayerOptions::Name(Option option) { return EntryOf(option).name; }
int PlayerOptions::Default(Option option) { return EntryOf(option).defaultValue; }

bool PlayerOptions::Valid(Option option, int value) {
    const OptionEntry& e = EntryOf(option);
    // Steps count from min, not from zero: a dwell time of 1000 leaves (1000 - 600) % 200 = 0 and
    // passes, 1100 leaves 100 and fails.
    if (e.step > 0) return value >= e.min && value <= e.max && (value - e.min) % e.step == 0;
    for (int i = 0; i < e.choiceCount; ++i)
        if (e.choices[i] == value) return true;
    return false;
}

void PlayerOptions::Set(Option option, int value) {
    const OptionEntry& e = EntryOf(option);
    int snapped = e.defaultValue;
    if (e.step > 0) {
        const int v = value < e.min ? e.min : value > e.max ? e.max : value;
        // Half a step added before the integer division rounds to the nearest step, halfway going
        // up: a dwell time of 1100 gives (500 + 100) / 200 = 3, so 1200. The clamp above keeps the
        // sum from going negative.
        snapped = e.min + (v - e.min + e.step / 2) / e.step * e.step;
    } else {
        int best = e.choices[0];
        for (int i = 1; i < e.choiceCount; ++i)
            if (std::abs(e.choices[i] - value) < std::abs(best - value)) best = e.choices[i];
        snapped = best;
    }
    if (values_[size_t(option)] != snapped) {
        values_[size_t(option)] = snapped;
        ++revision_;
    }
    // Written even when the value in memory is unchanged, which replaces an invalid stored value
    // that Load had read as the default.
    SettingsStore::Get().SetInt(e.key, snapped);
}

void PlayerOptions::Step(Option option, int direction) {
    const OptionEntry& e = EntryOf(option);
    const int current = Get(option);
    if (e.step > 0) {
        // Set clamps the sum, so a volume stepped up from 100 asks for 110 and stays at 100.
        Set(option, current + (direction > 0 ? e.step : -e.step));
        return;
    }
    int at = 0;
    while (at < e.choiceCount && e.choices[at] != current) ++at;
    // Adding choiceCount - 1 goes back one place without a negative remainder: from index 0 of
    // three, (0 + 2) % 3 = 2, the last.
    at = (at + (direction > 0 ? 1 : e.choiceCount - 1)) % e.choiceCount;
    Set(option, e.choices[at]);
}

void PlayerOptions::Load(const SettingsStore& store) {
    for (int i = 0; i < kCount; ++i) {
        const auto option = Option(i);
        const OptionEntry& e = EntryOf(option);
        // Any value the game never writes (a hand edit, an old or damaged file) is the default.
        const int stored = store.GetInt(e.key, e.defaultValue);
        values_[size_t(i)] = Valid(option, stored) ? stored : e.defaultValue;
    }
    ++revision_;
}

void PlayerOptions::ResetToDefaults() {
    values_ = DefaultValues();
    ++revision_;
}

std::string PlayerOptions::Json() {
    // Indexed by the option's value, so a new vignette level in the table needs a name here too.
    static const char* const kVignette[] = {"off", "low", "high"};
    std::string out = "{";
    char buf[64];
    for (int i = 0; i < kCount; ++i) {
        const OptionEntry& e = kOptions[i];
        const int v = values_[size_t(i)];
        if (Option(i) == Option::comfortVignette)
            std::snprintf(buf, sizeof buf, "\"%s\"", kVignette[v]);
        else if (Option(i) == Option::dwellTime)
            std::snprintf(buf, sizeof buf, "%.1f", double(v) * 0.001);
        else if (IsBoolean(e))
            std::snprintf(buf, sizeof buf, "%s", v ? "true" : "false");
        else
            std::snprintf(buf, sizeof buf, "%d", v);
        out += i ? ", \"" : "\"";
        out += e.name;
        out += "\": ";
        out += buf;
    }
    return out + "}";
}

}  // namespace sg
