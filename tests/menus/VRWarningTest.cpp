/*
 * Checks the mode chooser from arrival to departure: the panel shown, the sliding phone picture,
 * the destination of each button and the ads served on the way in. Each case builds its own
 * MenuHarness, sets the GameGlobal statics and then loads the scene, an order that matters because
 * the scene reads the mode as it comes up. Outcomes are read back from those statics, the active
 * scene and the recording ad service. The ad tests depend on accumulated frame time, so changing
 * one wait shifts the later checks.
 */
#include "menus/VRWarning.h"

#include "ads/AdMobManager.h"
#include "menus/MenuHarness.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace sg::test {
namespace {

RectTransform& Phone(MenuHarness& h) { return *h.world().FindObjectOfType<VRWarning>()->imageMobile; }

TEST(VRWarningTest, PanelFollowsTheModeAndOnlyTheVrPhoneSlides) {
    for (Enums::GameMode mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        MenuHarness h;
        GameGlobal::gameMode = mode;
        // Load rather than Start: no frame has run yet, so speed and lenght are in place before
        // the phone first moves.
        h.Load("VRWarning");
        const bool vr = mode == Enums::GameMode::vr;
        EXPECT_EQ(h.Active("pnlVrMode"), vr);
        EXPECT_EQ(h.Active("pnlNormalMode"), !vr);
        VRWarning& w = *h.world().FindObjectOfType<VRWarning>();
        w.speed = 1.0f;
        w.lenght = 1.0f;
        const float startY = Phone(h).anchoredPosition().y;
        // Engine time 1 s: a whole unit down; 2 s: back; 2.5 s: half way down.
        for (auto [time, below] : {std::pair{1.0, 1.0f}, {2.0, 0.0f}, {2.5, 0.5f}}) {
            // The wait is the gap to an absolute engine time, not a fixed length: from 1.0 to 2.0
            // is 50 frames, from 2.0 to 2.5 is 25.
            h.Frames(int((time - Time::time()) / 0.02 + 0.5));
            ASSERT_NEAR(Time::time(), time, 1e-4);
            // At 2.5 s the vr phone must be at startY - 0.5, while in normal mode it must still be
            // at startY.
            EXPECT_NEAR(Phone(h).anchoredPosition().y, vr ? startY - below : startY, 1e-3f) << time;
        }
        h.Press(Key::Escape);  // back, in either mode
        EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
        // Going back uses the plain loading screen even from vr; LoadingSceneVR is kept for
        // entering play.
        EXPECT_EQ(h.world().scenes().activeSceneName(), "LoadingScene");
    }
}

TEST(VRWarningTest, EachChoiceSetsTheGameAndPicksTheLoadingScreenOfTheMode) {
    struct Case {
        Enums::GameMode mode;
        const char* button;
        const char* loading;
        const char* destination;
        Enums::SceneType sceneType;
    };
    const Case cases[] = {
        {Enums::GameMode::vr, "PlaySolarSystem", "LoadingSceneVR", "Playgame",
         Enums::SceneType::solarSysytem},
        {Enums::GameMode::vr, "PlaySpaceCombat", "LoadingSceneVR", "Playgame", Enums::SceneType::spaceCombat},
        {Enums::GameMode::normal, "PlaySolarSystem", "LoadingScene", "Playgame",
         Enums::SceneType::solarSysytem},
        {Enums::GameMode::normal, "PlaySpaceCombat", "LoadingScene", "Playgame",
         Enums::SceneType::spaceCombat},
        {Enums::GameMode::vr, "MainMenu", "LoadingScene", "MainMenu", Enums::SceneType::spaceCombat},
        {Enums::GameMode::normal, "MainMenu", "LoadingScene", "MainMenu", Enums::SceneType::spaceCombat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Enums::Name(c.mode) << " " << c.button);
        MenuHarness h;
        GameGlobal::gameMode = c.mode;
        GameGlobal::sceneType = Enums::SceneType::spaceCombat;  // going back leaves it alone
        // A value that neither choice would leave by accident: play must turn it into start, and
        // going back must keep gameOver.
        GameGlobal::gameState = Enums::GameState::gameOver;
        h.Start("VRWarning");
        // Taken after the scene is up, so a sound made on arrival is not counted as the button's.
        const int sounds = h.ClickSounds();
        ASSERT_TRUE(h.Click(c.button));
        EXPECT_EQ(h.world().scenes().activeSceneName(), c.loading);
        EXPECT_EQ(GameGlobal::sceneName, c.destination);
        EXPECT_EQ(GameGlobal::sceneType, c.sceneType);
        const bool play = std::string(c.destination) == "Playgame";
        EXPECT_EQ(GameGlobal::gameState, play ? Enums::GameState::start : Enums::GameState::gameOver);
        EXPECT_EQ(h.ClickSounds(), sounds + 1);  // heard: started after the sounds were stopped
    }
}

TEST(VRWarningTest, ArrivalsServeAnAdAtMostOncePerTenSeconds) {
    MenuHarness h;
    h.Start("VRWarning");
    h.Seconds(0.2);
    // The first arrival is served although no ten seconds have passed; the harness has just reset
    // the counter and the elapsed time.
    EXPECT_EQ(AdvertisingManager::adsCounter, 1);
    AdMobManager& ads = AdMobManager::Instance();
    ASSERT_NE(ads.bannerView(), nullptr);
    h.Seconds(1.0);
    EXPECT_EQ(h.ads.visibleBanner(), ads.bannerView());

    // Back to the menu: the banner goes at once, and a late one again after 3 s.
    h.world().scenes().LoadSceneNow("MainMenu");
    h.Frames(1);
    EXPECT_EQ(h.ads.visibleBanner(), nullptr);
    // Asked for after the menu's immediate hide, so only the delayed one can remove it. It is seen
    // about 1.5 s into the menu and must be gone at about 3.1 s.
    ads.RequestBannerAd();
    h.Seconds(1.5);
    EXPECT_NE(h.ads.visibleBanner(), nullptr);
    h.Seconds(1.6);
    EXPECT_EQ(h.ads.visibleBanner(), nullptr);

    h.world().scenes().LoadSceneNow("VRWarning");  // about 4.5 s after the first: not served
    h.Seconds(0.2);
    EXPECT_EQ(AdvertisingManager::adsCounter, 1);
    // The waits so far add up to about 4.5 s, so 6 s more brings the next arrival to roughly 10.5
    // s after the first, just past the limit.
    h.Seconds(6.0);
    h.world().scenes().LoadSceneNow("VRWarning");  // more than 10 s: served
    h.Seconds(0.2);
    EXPECT_EQ(AdvertisingManager::adsCounter, 2);
}

TEST(VRWarningTest, InsideTheEditorTheMenuLeavesTheBannerAlone) {
    MenuHarness h;
    // Set before the scene starts, so the whole run counts as being in the editor.
    h.engine().app().SetEditor(true);
    h.Start("VRWarning");
    h.Seconds(1.5);
    ASSERT_NE(h.ads.visibleBanner(), nullptr);
    h.world().scenes().LoadSceneNow("MainMenu");
    // Outlasts both the immediate hide and the one after 3 s, so the banner has survived each of
    // them.
    h.Seconds(3.5);
    EXPECT_NE(h.ads.visibleBanner(), nullptr);
}

}  // namespace
}  // namespace sg::test
