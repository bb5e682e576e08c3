/*
 * Starts the game at the splash scene and checks the stored start counter, the rate prompt, the
 * logo's fade and the way through the loading screen to the main menu. Settings are seeded on disk
 * before the harness opens the same directory, since start-up reads them from there. The fade
 * tests use a fixed frame time, which turns durations into exact frame counts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "frame/FrameTestSupport.h"
#include "game/MainManager.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/xr/XR.h"

using namespace sg;

namespace {

TEST(Splash, StartUpCountsTheStartAndReadsTheRatePrompt) {
    struct Case {
        const char* name;
        int storedCounter;  // -1: absent
        int storedRate;     // -1: absent
        int counter;
        bool showRate;
    };
    // A stored 2 becomes 3, while an absent counter counts as 0 and becomes 1. The prompt stays on
    // for an absent or zero rate value. INT_MAX stays as it is, because adding one would overflow.
    const Case cases[] = {
        {"first start", -1, -1, 1, true},
        {"third start", 2, 0, 3, true},
        {"answered yes or no", 5, 1, 6, false},
        {"any non-zero turns it off", 5, 2, 6, false},
        {"counter never wraps", INT_MAX, -1, INT_MAX, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        {
            // Lives in its own scope so that it is gone before the harness opens the directory. A
            // value of -1 writes nothing, which leaves the key absent.
            SettingsStore seed(dir.path());
            if (c.storedCounter >= 0) seed.SetInt("GameStartCounter", c.storedCounter);
            if (c.storedRate >= 0) seed.SetInt("RateMessageEnable", c.storedRate);
        }
        test::GameHarness h(test::GameHarness::InDir(dir.path()));
        h.world().scenes().LoadSceneNow("Splash");
        h.Step();
        EXPECT_EQ(GameGlobal::gameStartCounter, c.counter) << c.name;
        EXPECT_EQ(GameGlobal::showRateMessage, c.showRate) << c.name;
        EXPECT_EQ(SettingsStore::Get().GetInt("GameStartCounter"), c.counter) << c.name;
        // A second store on the same directory has to read the file, so this proves the count
        // reached the disk and not just memory.
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("GameStartCounter"), c.counter)
            << c.name << ": written through";
        EXPECT_EQ(Application::Get().sleepTimeout(), Application::kNeverSleep);
    }
}

TEST(Splash, LogoFadesOneStepPerFrameThenLoadsTheMenuThroughTheLoadingScreen) {
    for (auto mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        test::GameHarness h(test::GameHarness::WithDt(0.5));
        GameGlobal::gameMode = mode;
        h.world().scenes().LoadSceneNow("Splash");
        auto* logo = h.world().Find("imgLogo")->GetComponent<Image>();
        EXPECT_EQ(logo->color().a, 0.0f) << "hidden from creation";
        std::vector<float> alphas;
        std::string sceneAfter;
        for (int frame = 1; frame <= 20 && sceneAfter.empty(); ++frame) {
            h.Step();
            // Checked before the alpha is read, because the logo is destroyed together with the
            // splash scene.
            if (h.world().scenes().activeSceneName() != "Splash") {
                sceneAfter = h.world().scenes().activeSceneName();
                break;
            }
            alphas.push_back(logo->color().a);
        }
        // Frame 1 loads the device; the fade starts in frame 2 at 0.5 s per frame:
        // three steps in, a 0.5 s hold, three steps out, a 0.5 s hold, then the load.
        const std::vector<float> expected = {0.0f,     1.0f / 3, 2.0f / 3, 1.0f, 1.0f,
                                             2.0f / 3, 1.0f / 3, 0.0f,     0.0f};
        // Has to be an ASSERT: the loop below indexes alphas by the expected size. Nine frames are
        // recorded and the tenth changes the scene.
        ASSERT_EQ(alphas.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "frame " << i + 1;
        EXPECT_EQ(sceneAfter, "LoadingScene");
        EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
        EXPECT_FALSE(XR::Get().enabled()) << "the menus run without stereo";
        EXPECT_TRUE(XR::Get().isDevicePresent()) << "the viewer device was loaded";
    }
}

TEST(Splash, FullStartUpReachesTheMainMenuAfterAboutFourSeconds) {
    test::LogCapture log;
    test::GameHarness h(test::GameHarness::WithDt(0.02));
    h.world().scenes().LoadSceneNow("Splash");
    ASSERT_TRUE(h.StepUntilScene("LoadingScene", 400));
    double loadingAt = h.world().clock().unscaledTime();
    // Fade in 1.5 s, hold 0.5 s, fade out 1.5 s and hold 0.5 s make 4 s. The tolerance of 0.1 s is
    // five frames of 0.02 s.
    EXPECT_NEAR(loadingAt, 4.0, 0.1);
    ASSERT_TRUE(h.StepUntilScene("MainMenu", 100));
    // One line each for Splash, LoadingScene and MainMenu; the capture starts before the first
    // load so that none is missed.
    EXPECT_EQ(log.Count("] scene: "), 3);
    EXPECT_NE(h.world().FindObjectOfType<MainManager>(), nullptr) << "the clock survives into the menu";
}

}  // namespace
