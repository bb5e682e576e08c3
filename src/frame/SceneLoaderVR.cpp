/*
 * Ties XR during the load to the chosen game mode.
 */
#include "frame/SceneLoaderVR.h"

#include "game/GameGlobal.h"

namespace sg {

bool SceneLoaderVR::XREnabledForLoad() const { return GameGlobal::gameMode == Enums::GameMode::vr; }

}  // namespace sg
