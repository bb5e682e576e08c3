#pragma once
// The process-wide game state. It starts from these defaults with every process and is never
// reset by scene loads; only the two stored settings survive a restart of the app.

#include <cstdint>
#include <string>

#include "game/Enums.h"
#include "game/GameStateField.h"

namespace sg {

class GameGlobal {
public:
    static inline std::string sceneName = "Splash";  // what the next loading screen loads
    static inline int32_t gameStartCounter = 0;
    static inline Enums::GameMode gameMode = Enums::GameMode::vr;
    static inline Enums::GameController gameController = Enums::GameController::automatic;
    static inline Enums::GameDifficulty gameDifficulty = Enums::GameDifficulty::easy;
    static inline GameStateField gameState = Enums::GameState::start;  // logs each change
    static inline Enums::SceneType sceneType = Enums::SceneType::solarSysytem;
    static inline int32_t health = 100;
    static inline int32_t score = 0;
    static inline bool showRateMessage = true;

    static bool IsGamePaused();  // the time scale is below 0.1

    static void ResetToDefaults();  // a fresh process, for tests
};

}  // namespace sg
