/*
 * Checks that ads appear as real UI objects in a world and take input ahead of the game. The
 * fixture installs its own ad service, input and event system, and Frame steps them in a fixed
 * order by hand, with no engine. Ads are loaded by running enough frames, then found by object
 * name and closed by click or key. The closed counter, fed by the ad's own event, shows that the
 * close was also reported.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace sg {
namespace {

// The ads drawn as UI in a world, clicked through the event system like any button.
class AdOverlayTest : public ::testing::Test {
protected:
    // The globals are installed before the first scene loads, so that objects created from then on
    // can find them.
    AdOverlayTest() {
        AdService::Install(&service);
        Input::Install(&input);
        EventSystem::Install(&events);
        world.scenes().Register("A", {nullptr, [](Scene& s) { s.CreateObject("Game"); }});
        world.scenes().Register("B", {nullptr, [](Scene&) {}});
        world.scenes().LoadSceneNow("A");
    }
    // Uninstalled in the body, while the members they point to are still alive.
    ~AdOverlayTest() override {
        EventSystem::Install(nullptr);
        Input::Install(nullptr);
        AdService::Install(nullptr);
    }
    // The engine's order: input and UI events, the ad's input, hooks, then the ad service.
    bool Frame(void (*press)(Input&) = nullptr) {
        world.BeginFrame();
        input.BeginFrame();
        // Keys are injected between BeginFrame and EndPoll, so they count as pressed in this
        // frame. The UI sees them first, then the ad.
        if (press) press(input);
        input.EndPoll(0.02f);
        events.Update();
        bool taken = service.HandleInput(input);
        service.Update(0.02f);
        world.EndFrame();
        return taken;
    }
    // Fifty frames of 0.02 s make the 1 s that a load needs under the default config. The frame
    // after Show lets the overlay come up before the test looks for it.
    std::shared_ptr<InterstitialAd> ShownInterstitial() {
        auto ad = InterstitialAd::Create("unit/interstitial");
        ad->onAdClosed.Subscribe([this] { ++closed; });
        ad->LoadAd({});
        for (int i = 0; i < 50; ++i) Frame();
        ad->Show();
        Frame();
        return ad;
    }
    SceneObject* ActiveNamed(const char* name) { return world.Find(name); }

    World world{0.02};
    AdService service{AdServiceConfig{}};
    Input input;
    EventSystem events;
    int closed = 0;
};

TEST_F(AdOverlayTest, InterstitialCoversTheScreenUntilItsCloseControlIsClicked) {
    auto ad = ShownInterstitial();
    ASSERT_NE(ActiveNamed("AdInterstitial"), nullptr);
    Button* close = events.FindButton("AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(events.selected(), close);  // keys and gamepad start on it
    EXPECT_EQ(events.Click(*close), EventSystem::ClickResult::Clicked);
    // The click closes the ad, but onAdClosed is delivered by the service's update, so one frame
    // must pass before the count is checked.
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ActiveNamed("AdInterstitial"), nullptr);
    EXPECT_EQ(service.fullScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, BackKeysCloseItAndNeverReachTheGameBeneath) {
    void (*presses[])(Input&) = {
        [](Input& in) { in.KeyDown(Key::Escape); },
        [](Input& in) { in.SetGamepadButton(GamepadButton::East, true); },
        [](Input& in) { in.SetGamepadButton(GamepadButton::Start, true); },
    };
    for (auto press : presses) {
        // The fixture serves all three passes, so the count starts again for each key.
        closed = 0;
        auto ad = ShownInterstitial();
        EXPECT_TRUE(Frame(press));
        // One frame is enough here: HandleInput takes the key and the update right after it
        // reports the close.
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(input.GetKeyDown(Key::Escape));
        EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::East));
        // Releases whichever key this pass held, outside Frame, so that the next frame carries no
        // press and the next pass starts with nothing down.
        input.BeginFrame();
        input.KeyUp(Key::Escape);
        input.SetGamepadButton(GamepadButton::East, false);
        input.SetGamepadButton(GamepadButton::Start, false);
        EXPECT_FALSE(Frame());  // closed: the game has its input back
    }
}

TEST_F(AdOverlayTest, BannerStripFollowsTheBannerAcrossSceneLoads) {
    auto banner = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::top);
    banner->LoadAd({});
    for (int i = 0; i < 50; ++i) Frame();
    ASSERT_NE(ActiveNamed("AdBanner"), nullptr);
    // Scene B creates nothing itself, so a strip found after this load must have been kept by the
    // ad side.
    world.scenes().LoadSceneNow("B");
    EXPECT_NE(ActiveNamed("AdBanner"), nullptr);
    banner->Destroy();
    // No frame runs after Destroy: the strip has to go within the call.
    EXPECT_EQ(ActiveNamed("AdBanner"), nullptr);
}

}  // namespace
}  // namespace sg
