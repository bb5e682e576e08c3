#pragma once
// A world stepped by hand with the stand-in ad service updated where the engine does it
// (after the frame's hooks), a MainManager driving the ad timer, and the run log captured.

#include <gtest/gtest.h>

#include "ads/AdMobManager.h"
#include "ads/AdvertisingManager.h"
#include "game/GameGlobal.h"
#include "game/MainManager.h"
#include "platform/ads/AdService.h"
#include "platform/app/Config.h"
#include "platform/core/World.h"
#include "support/TestUtil.h"

namespace sg::test {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    AdsFixture() {
        Config::Install(&config);
        AdService::Install(&service);
        world.scenes().Register(
            "Menu", {nullptr, [](Scene& s) { s.CreateObject("MainManager").AddComponent<MainManager>(); }});
        world.scenes().Register("Other", {nullptr, [](Scene&) {}});
        world.scenes().LoadSceneNow("Menu");
        AdvertisingManager::adsCounter = 0;
        AdvertisingManager::timeElapsedSinceLastAds = 0.0f;
    }
    ~AdsFixture() override {
        AdService::Install(nullptr);
        Config::Install(nullptr);
    }

    void SetFill(AdKind kind, AdFill fill) {
        AdServiceConfig c = service.config();
        c.SetFill(kind, fill);
        service.SetConfig(c);
    }

    void Step(int frames = 1) {
        struct : FrameSteps {
            AdsFixture* f;
            void Render() override { f->service.Update(f->world.clock().unscaledDeltaTime()); }
        } steps;
        steps.f = this;
        for (int i = 0; i < frames; ++i) world.StepFrame(steps);
    }
    void StepSeconds(double seconds) { Step(int(seconds / kDt + 0.5)); }

    // The manager, started and with the SDK's initialisation handed back to the main thread.
    AdMobManager& ReadyManager() {
        AdMobManager& m = AdMobManager::Instance();
        Step();
        return m;
    }

    Config config;
    AdService service{AdServiceConfig{}};
    LogCapture log;  // before the world, so it outlives every line the world writes
    World world{kDt};
};

}  // namespace sg::test
