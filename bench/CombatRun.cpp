/*
 * Puts the global game state and an engine into a VR combat set-up, then steers the player's gaze
 * with one-line input scripts.
 */
#include "CombatRun.h"

#include <cstdio>
#include <utility>

#include "game/GameGlobal.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/Engine.h"
#include "scenes/Scenes.h"

namespace bench {

void SetUpCombatRun(sg::Engine& engine) {
    using namespace sg;
    // The reset comes first, or it could undo the choices below.
    GameGlobal::ResetToDefaults();
    GameGlobal::gameMode = Enums::GameMode::vr;
    GameGlobal::gameController = Enums::GameController::automatic;
    GameGlobal::sceneType = Enums::SceneType::spaceCombat;
    RegisterScenes(engine.world().scenes());
    engine.xr().LoadDevice("cardboard");
}

void AimAtNearestFighter(sg::Engine& engine) {
    char line[64];
    // Aimed at the coming frame: a frameCount of 500 writes "frame 501".
    std::snprintf(line, sizeof line, "frame %ld look tag:Enemy\n", engine.world().clock().frameCount() + 1);
    sg::InputScript script;
    if (script.Parse(line, "gaze.script")) engine.UseInputScript(std::move(script));
}

}  // namespace bench
