#pragma once
// The player's comfort and access options: volumes, subtitles, text size, the comfort vignette,
// snap turn, the colour-safe palette, hold still and the gaze's dwell time. Unlike the rest of
// GameGlobal they are the player's own, so each lives in the settings store under its own
// integer key and comes back at the next start. A missing key, or a stored value that is not
// one of the option's values, reads as the default; every default is the game as it was before
// the options existed, except that the voice ducks the music and ambiance (a narration must be
// understood).

#include <array>
#include <string>

namespace sg {

class SettingsStore;

class PlayerOptions {
public:
    enum class Option {
        musicVolume,        // percent of the game's own music level, 0…100 in steps of 10
        effectsVolume,      // the same for effects and the space ambiance
        voiceVolume,        // the same for the planet narrations
        voiceDucking,       // 0/1: music and ambiance step back while a narration speaks
        subtitles,          // 0/1
        subtitleSize,       // percent: 100, 125, 150
        textSize,           // percent, for the HUD and the menus: 100, 125, 150
        comfortVignette,    // 0 off, 1 low, 2 high
        snapTurn,           // 0/1: touch look and the stick turn in 30° steps
        colourSafePalette,  // 0/1
        holdStill,          // 0/1: the automatic controller flies only while the trigger is held
        dwellTime,          // milliseconds of gaze that make a trigger: 600…2000 in steps of 200
        count
    };
    static constexpr int kCount = int(Option::count);

    static int Get(Option option);
    // Snaps to the nearest of the option's values and writes it through to the store.
    static void Set(Option option, int value);
    // The next (direction > 0) or previous value: volumes and the dwell time stop at their
    // ends, the choices wrap round.
    static void Step(Option option, int direction);

    static const char* Key(Option option);   // in the settings store
    static const char* Name(Option option);  // in the state report
    static int Default(Option option);
    static bool Valid(Option option, int value);

    // Called once a run, before the first scene: every option from the store.
    static void Load(const SettingsStore& store);
    static void ResetToDefaults();  // a fresh process with an empty store, for tests
    // Counts every change, so a component can tell cheaply whether to look again.
    static unsigned revision() { return revision_; }

    // ---- Typed reads ---------------------------------------------------------------------------
    static float Fraction(Option option) { return float(Get(option)) * 0.01f; }  // percent → 0…1
    static bool On(Option option) { return Get(option) != 0; }
    static float DwellSeconds() { return float(Get(Option::dwellTime)) * 0.001f; }

    // The report's "options" object: each option by its name, with on/off as booleans, the
    // vignette by its level's name and the dwell time in seconds.
    static std::string Json();

private:
    static std::array<int, kCount> values_;
    static inline unsigned revision_ = 0;
};

}  // namespace sg
