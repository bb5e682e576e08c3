/*
 * Tells a pause from the time scale alone, and restores the shared fields together with the
 * player's options.
 */
#include "game/GameGlobal.h"

#include "game/PlayerOptions.h"
#include "platform/core/Time.h"

namespace sg {

bool GameGlobal::IsGamePaused() { return Time::timeScale() < 0.1f; }

void GameGlobal::ResetToDefaults() {
    // These values repeat the initialisers in the header, so the two must change together.
    sceneName = "Splash";
    gameStartCounter = 0;
    gameMode = Enums::GameMode::vr;
    gameController = Enums::GameController::automatic;
    gameDifficulty = Enums::GameDifficulty::easy;
    // Ordinary assignment would log the change and report a play state to the application.
    gameState.ResetSilently(Enums::GameState::start);
    sceneType = Enums::SceneType::solarSysytem;
    health = 100;
    score = 0;
    showRateMessage = true;
    PlayerOptions::ResetToDefaults();
}

}  // namespace sg
