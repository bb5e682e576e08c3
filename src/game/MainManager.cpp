/*
 * Measures the gap between frames on the real-time clock and adds a pause-aware frame time to the
 * advertising timer.
 */
#include "game/MainManager.h"

#include <algorithm>

#include "ads/AdvertisingManager.h"
#include "game/GameGlobal.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace sg {

float MainManager::SmartRealTime() {
    // While paused, a 3 s stall counts as 0.1 s, and a call made before this frame's OnFrame sees
    // the previous gap.
    if (GameGlobal::IsGamePaused()) return std::min(0.1f, realtime);
    return Time::deltaTime();
}

void MainManager::OnCreate() {
    sceneObject().SurviveSceneLoads();
    lastRealTime = Time::realtimeSinceStartup();
}

void MainManager::OnFrame() {
    realtime = Time::realtimeSinceStartup() - lastRealTime;
    lastRealTime = Time::realtimeSinceStartup();
    AdvertisingManager::timeElapsedSinceLastAds += SmartRealTime();
}

}  // namespace sg
