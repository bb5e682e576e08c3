/*
 * Turns enumeration values into text by using the number as an index into a table of names. Each
 * table must therefore follow the order of its enumeration, which counts from 0 without gaps; a
 * value added in the middle needs its name at the same place.
 */
#include "game/Enums.h"

namespace sg {

// N is taken from the table, so the bound follows its length: with three difficulties 2 gives
// "hard", while 3 or -1 gives "unknown".
template <int N>
static const char* Pick(const char* const (&names)[N], int32_t v) {
    return v >= 0 && v < N ? names[v] : "unknown";
}

const char* Enums::Name(GameState v) {
    static const char* const names[] = {
        "waiting", "start", "play", "stop", "paused", "menu", "options", "gameOver", "missionCompleted"};
    return Pick(names, int32_t(v));
}

const char* Enums::Name(GameDifficulty v) {
    static const char* const names[] = {"easy", "medium", "hard"};
    return Pick(names, int32_t(v));
}

const char* Enums::Name(GameController v) {
    static const char* const names[] = {"automatic", "gamepad", "magnetSensor", "manual"};
    return Pick(names, int32_t(v));
}

const char* Enums::Name(GameMode v) {
    static const char* const names[] = {"vr", "normal"};
    return Pick(names, int32_t(v));
}

const char* Enums::Name(Planet v) {
    static const char* const names[] = {"earth", "jupiter", "mars", "mercury", "neptune",
                                        "pluto", "saturn",  "sun",  "uranus",  "venus"};
    return Pick(names, int32_t(v));
}

const char* Enums::Name(SceneType v) {
    static const char* const names[] = {"solarSysytem", "spaceCombat"};
    return Pick(names, int32_t(v));
}

}  // namespace sg
