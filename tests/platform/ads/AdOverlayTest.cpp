/*
 * Runs the ad service against a small world one simulated frame at a time and checks what an ad
 * takes from the game and what it gives back. The base fixture installs the service, input and
 * event system globally. Its frame step feeds a press through them, and a shared counter records
 * closings. The derived fixture adds a headset device and a scene with a head camera and a flat
 * menu, so the same ads can be checked as pages in space. Ads need about a second of frames to
 * load before they can be shown.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/xr/XR.h"

namespace sg {
namespace {

// The ads drawn as UI in a world, clicked through the event system like any button.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        // The members are already built when this body runs, so the installed pointers refer to
        // live objects. The scene loads last, once input and events are in place.
        AdService::Install(&service);
        Input::Install(&input);
        EventSystem::Install(&events);
        world.scenes().Register("A", {nullptr, [](Scene& s) { s.CreateObject("Game"); }});
        world.scenes().Register("B", {nullptr, [](Scene&) {}});
        world.scenes().LoadSceneNow("A");
    }
    ~AdOverlayTest() override {
        // This body runs before the members are destroyed, so no global pointer is left to a dead
        // object when the next test starts.
        EventSystem::Install(nullptr);
        Input::Install(nullptr);
        AdService::Install(nullptr);
    }
    // The engine's order: input and UI events, the ad's input, hooks, then the ad service.
    bool Frame(void (*press)(Input&) = nullptr) {
        world.BeginFrame();
        input.BeginFrame();
        // The press goes between BeginFrame and EndPoll so that its down edge belongs to this
        // frame and is still there when the ad's input is handled.
        if (press) press(input);
        input.EndPoll(0.02f);
        events.Update();
        bool taken = service.HandleInput(input);
        service.Update(0.02f);
        world.EndFrame();
        // True when an ad kept this frame's input from the game.
        return taken;
    }
    std::shared_ptr<InterstitialAd> ShownInterstitial() {
        auto ad = InterstitialAd::Create("unit/interstitial");
        // Subscribed before loading so no closing is missed. The handler captures the fixture, so
        // the ad must not outlive it; the tests hold it in a local.
        ad->onAdClosed.Subscribe([this] { ++closed; });
        ad->LoadAd({});
        // 50 frames of 0.02 s give the load one second. The further frame after Show lets the
        // service put the ad on screen before a test looks for it.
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
    // Adds up over all the ads a test shows, so a test that shows several resets it between them.
    int closed = 0;
};

TEST_F(AdOverlayTest, InterstitialCoversTheScreenUntilItsCloseControlIsClicked) {
    auto ad = ShownInterstitial();
    ASSERT_NE(ActiveNamed("AdInterstitial"), nullptr);
    Button* close = events.FindButton("AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(events.selected(), close);  // keys and gamepad start on it
    EXPECT_EQ(events.Click(*close), EventSystem::ClickResult::Clicked);
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ActiveNamed("AdInterstitial"), nullptr);
    EXPECT_EQ(service.fullScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, BackKeysCloseItAndNeverReachTheGameBeneath) {
    // Lambdas without captures convert to the plain function pointer that Frame takes.
    void (*presses[])(Input&) = {
        [](Input& in) { in.KeyDown(Key::Escape); },
        [](Input& in) { in.SetGamepadButton(GamepadButton::East, true); },
        [](Input& in) { in.SetGamepadButton(GamepadButton::Start, true); },
    };
    for (auto press : presses) {
        closed = 0;
        auto ad = ShownInterstitial();
        EXPECT_TRUE(Frame(press));
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(input.GetKeyDown(Key::Escape));
        EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::East));
        // All three are released whichever was pressed, because a key still held would give no new
        // down edge in a later pass.
        input.BeginFrame();
        input.KeyUp(Key::Escape);
        input.SetGamepadButton(GamepadButton::East, false);
        input.SetGamepadButton(GamepadButton::Start, false);
        EXPECT_FALSE(Frame());  // closed: the game has its input back
    }
}

// Both lookups come straight after the call, with no frame between: the strip must outlast the
// load at once and go at once on Destroy.
TEST_F(AdOverlayTest, BannerStripFollowsTheBannerAcrossSceneLoads) {
    auto banner = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::top);
    banner->LoadAd({});
    for (int i = 0; i < 50; ++i) Frame();
    ASSERT_NE(ActiveNamed("AdBanner"), nullptr);
    world.scenes().LoadSceneNow("B");
    EXPECT_NE(ActiveNamed("AdBanner"), nullptr);
    banner->Destroy();
    EXPECT_EQ(ActiveNamed("AdBanner"), nullptr);
}

// On a phone in a viewer: the head is the main camera on a rig 1.6 m up, looking along +z (the
// head pose, which the engine gives a tracked camera, stays as it is); the scene beneath has a
// flat menu.
class ViewerAdTest : public AdOverlayTest {
protected:
    // The base constructor has already loaded its own scene; this one replaces it. The builder
    // sets head and menu while the scene loads, so both are valid once LoadSceneNow returns.
    ViewerAdTest() {
        xr.LoadDevice("cardboard");
        XR::Install(&xr);
        world.scenes().Register("Menu", {nullptr, [this](Scene& s) {
                                             Transform& rig = s.CreateObject("Rig").transform();
                                             rig.SetPosition({0.0f, 1.6f, 0.0f});
                                             SceneObject& eye = s.CreateObject("Main Camera", &rig);
                                             eye.SetTag("MainCamera");
                                             head = &eye.AddComponent<Camera>();
                                             menu = &UiBuilder(s).MakeCanvas("Menu");
                                         }});
        world.scenes().LoadSceneNow("Menu");
        service.SetViewer(true, 1.0f);
    }
    // Runs before the base destructor and while xr still exists, so the global is cleared in time.
    ~ViewerAdTest() override { XR::Install(nullptr); }

    // Needs an interstitial on show, since the lookup is used unchecked.
    Canvas* Page() { return ActiveNamed("AdInterstitialCanvas")->GetComponent<Canvas>(); }
    // Turns the head to rest on the close control's middle.
    void LookAtClose() {
        // The control's middle is in canvas units, so it is turned into a world point first, and
        // the head then faces along the line to it. The page's own middle lies straight ahead and
        // would need no turn.
        const Rect r = events.FindButton("AdClose")->sceneObject().GetComponent<RectTransform>()->rect();
        const Vec3 at = Page()->CanvasToWorld(r.center());
        head->transform().SetRotation(MathUtil::LookRotation(at - head->transform().position()));
    }

    XR xr;
    Camera* head = nullptr;
    Canvas* menu = nullptr;
};

TEST_F(ViewerAdTest, TheInterstitialIsAPageAheadInStereoThatTheGazeClosesByResting) {
    auto ad = ShownInterstitial();
    EXPECT_TRUE(xr.enabled()) << "both eyes, for as long as it shows";
    EXPECT_TRUE(head->tracked);
    EXPECT_FALSE(menu->enabled()) << "the flat menu would straddle the lenses";
    ASSERT_EQ(Page()->renderMode(), CanvasRenderMode::WorldSpace);
    const Vec3 at = Page()->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.6f, 1e-4f);
    EXPECT_NEAR(at.z, 2.2f, 1e-4f);

    for (int i = 0; i < 100; ++i) Frame();  // 2 s on the page's middle
    EXPECT_EQ(closed, 0);
    ASSERT_NE(ActiveNamed("AdGaze"), nullptr) << "the gaze shows where it rests";

    LookAtClose();
    // 45 frames are 0.9 s, just short of the second needed; the next 10 bring the rest to 1.1 s.
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_EQ(closed, 0);
    EXPECT_GT(service.overlay().closeDwell(), 0.8f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(closed, 1) << "a second's rest on the close control";

    // Everything borrowed is given back: the flat screen, the still camera, the menu.
    EXPECT_FALSE(xr.enabled());
    EXPECT_FALSE(head->tracked);
    // LookAtClose had turned the head, so the identity rotation here shows the pose from before
    // the ad was restored.
    EXPECT_NEAR(MathUtil::Angle(head->transform().rotation(), Quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_TRUE(menu->enabled());
    EXPECT_EQ(ActiveNamed("AdInterstitial"), nullptr);
}

// Both taps land on the same screen point, so only the gaze differs. After the head turns, just
// three frames (0.06 s) pass, far too few for resting alone to close the ad.
TEST_F(ViewerAdTest, ATapClosesItOnlyWhileTheGazeRestsOnTheCloseControl) {
    auto ad = ShownInterstitial();
    auto tap = [](Input& in) { in.TouchDown(0, 10.0f, 10.0f); };
    Frame(tap);
    Frame([](Input& in) { in.TouchUp(0); });
    EXPECT_EQ(closed, 0) << "looking at the page's middle";
    LookAtClose();
    // One frame lets the service see the new gaze before the tap arrives.
    Frame();
    Frame(tap);
    Frame();
    EXPECT_EQ(closed, 1);
}

TEST_F(ViewerAdTest, TheBannerIsAStripBelowTheViewWhileStereoIsOnAndFlatOtherwise) {
    auto banner = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::top);
    banner->LoadAd({});
    for (int i = 0; i < 50; ++i) Frame();
    Canvas* strip = ActiveNamed("AdBannerCanvas")->GetComponent<Canvas>();
    EXPECT_EQ(strip->renderMode(), CanvasRenderMode::ScreenOverlay) << "stereo is off: a flat screen";

    xr.SetEnabled(true);
    // The strip changes mode during a frame, not inside SetEnabled.
    Frame();
    ASSERT_EQ(strip->renderMode(), CanvasRenderMode::WorldSpace);
    const Vec3 at = strip->transform().position() - head->transform().position();
    // At 2.2 from the head with no sideways offset, these bounds put the strip between about 13
    // and 47 degrees below level, although the banner asked for the top.
    EXPECT_NEAR(glm::length(at), 2.2f, 1e-3f);
    EXPECT_LT(at.y, -0.5f) << "below the line of sight";
    EXPECT_GT(at.z, 1.5f) << "ahead";

    // Out of the viewer (normal mode) the strip stays flat whatever the stereo.
    service.SetViewer(false, 1.0f);
    Frame();
    EXPECT_EQ(strip->renderMode(), CanvasRenderMode::ScreenOverlay);
}

// The headset device stays loaded here, so it is the viewer setting that keeps the ad flat and
// leaves camera and menu alone.
TEST_F(ViewerAdTest, OutOfTheViewerTheInterstitialIsTheFlatScreenItWas) {
    service.SetViewer(false, 1.0f);
    auto ad = ShownInterstitial();
    EXPECT_FALSE(xr.enabled());
    EXPECT_FALSE(head->tracked);
    EXPECT_TRUE(menu->enabled());
    EXPECT_EQ(Page()->renderMode(), CanvasRenderMode::ScreenOverlay);
}

}  // namespace
}  // namespace sg
