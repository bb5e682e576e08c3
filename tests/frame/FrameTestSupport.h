#pragma once
// A headless engine with the game's scenes registered and the game state fresh.

#include "ads/AdvertisingManager.h"
#include "game/GameGlobal.h"
#include "platform/core/Time.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace sg::test {

struct GameHarness : Harness {
    static HarnessDesc WithDt(double dt) {
        HarnessDesc d;
        d.dt = dt;
        return d;
    }
    static HarnessDesc InDir(const std::string& settingsDir) {
        HarnessDesc d;
        d.settingsDir = settingsDir;
        return d;
    }
    explicit GameHarness(HarnessDesc desc = {}) : Harness(desc) {
        GameGlobal::ResetToDefaults();
        AdvertisingManager::timeElapsedSinceLastAds = 0.0f;
        AdvertisingManager::adsCounter = 0;
        RegisterScenes(world().scenes());
    }
};

}  // namespace sg::test
