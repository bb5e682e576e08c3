#pragma once
// The enumerations the whole game shares. Values are fixed: they are stored and compared.

#include <cstdint>

namespace sg {

struct Enums {
    enum class GameState : int32_t {
        waiting = 0,
        start = 1,
        play = 2,
        stop = 3,
        paused = 4,
        menu = 5,
        options = 6,
        gameOver = 7,
        missionCompleted = 8
    };
    enum class GameDifficulty : int32_t { easy = 0, medium = 1, hard = 2 };
    enum class EnemyStates : int32_t { idle = 0, walk = 1, dead = 2 };
    enum class AnimalStates : int32_t { idle = 0, walk = 1, dead = 2 };
    enum class GameController : int32_t { automatic = 0, gamepad = 1, magnetSensor = 2, manual = 3 };
    enum class GameMode : int32_t { vr = 0, normal = 1 };
    enum class Planet : int32_t {
        earth = 0,
        jupiter = 1,
        mars = 2,
        mercury = 3,
        neptune = 4,
        pluto = 5,
        saturn = 6,
        sun = 7,
        uranus = 8,
        venus = 9
    };
    enum class SceneType : int32_t { solarSysytem = 0, spaceCombat = 1 };

    // Value names, as the state file and the run log spell them.
    static const char* Name(GameState v);
    static const char* Name(GameDifficulty v);
    static const char* Name(GameController v);
    static const char* Name(GameMode v);
    static const char* Name(Planet v);
    static const char* Name(SceneType v);
};

}  // namespace sg
