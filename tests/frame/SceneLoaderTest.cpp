/*
 * Runs the loading screens frame by frame and checks the animated label, the progress bar and the
 * XR state they leave for the next scene, plus a small component that removes itself. The screen
 * takes its target from GameGlobal::sceneName, so each test sets that before loading the screen. A
 * target that is not registered keeps the screen up for as long as a test needs it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/FrameTestSupport.h"
#include "frame/TakeScreenshot.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/xr/XR.h"

using namespace sg;

namespace {

// Looks the label up afresh on each call and does not check for null, so it may be called only
// while the loading screen is active.
Text* Label(test::Harness& h) { return h.world().Find("lblLoading")->GetComponent<Text>(); }

TEST(SceneLoader, DotsStepOnTheFirstFrameAfterEachFifthOfASecond) {
    test::GameHarness h(test::GameHarness::WithDt(0.1));
    GameGlobal::sceneName = "NoSuchScene";  // the load never finishes, so the screen stays
    h.world().scenes().LoadSceneNow("LoadingScene");
    EXPECT_EQ(Label(h)->text(), "Loading");
    struct Step {
        double dt;
        const char* label;
    };
    // After the reset each 0.25 s frame is above 0.2 by itself, so every one steps: two dots,
    // three, none, one. The wrapped label keeps its trailing space, unlike the initial "Loading".
    const Step steps[] = {
        {0.1, "Loading"},     {0.1, "Loading"},  // 0.2 is not above 0.2
        {0.1, "Loading ."},                      // the counter resets to 0, not to 0.1
        {0.25, "Loading .."}, {0.25, "Loading ..."}, {0.25, "Loading "}, {0.25, "Loading ."},
    };
    for (const Step& s : steps) {
        h.StepWith(s.dt);
        EXPECT_EQ(Label(h)->text(), s.label) << "after a frame of " << s.dt;
    }
}

TEST(SceneLoader, BarFollowsTheLoadUntilTheSceneReplacesIt) {
    test::GameHarness h(test::GameHarness::WithDt(0.02));
    h.world().scenes().Register("Target", {nullptr, [](Scene& s) { s.CreateObject("TargetRoot"); }});
    GameGlobal::sceneName = "Target";
    h.world().scenes().LoadSceneNow("LoadingScene");
    Slider* bar = h.world().Find("sliderLoading")->GetComponent<Slider>();
    EXPECT_EQ(bar->value(), 0.0f);
    float last = 0.0f;
    int frames = 0;
    while (h.world().scenes().activeSceneName() == "LoadingScene" && frames < 50) {
        h.Step();
        ++frames;
        // The bar went away with the loading screen, so the loop must leave before reading it
        // again.
        if (h.world().scenes().activeSceneName() != "LoadingScene") break;
        EXPECT_GE(bar->value(), last);
        last = bar->value();
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Target");
}

TEST(SceneLoader, DisplayStateForTheSceneToCome) {
    struct Case {
        const char* loadingScene;
        Enums::GameMode mode;
        bool xrOn;
    };
    // XR is expected on only when the VR loading screen and the VR mode come together.
    const Case cases[] = {
        {"LoadingSceneVR", Enums::GameMode::vr, true},
        {"LoadingSceneVR", Enums::GameMode::normal, false},
        {"LoadingScene", Enums::GameMode::vr, false},
        {"LoadingScene", Enums::GameMode::normal, false},
    };
    for (const Case& c : cases) {
        test::GameHarness h;
        XR::Get().LoadDevice("cardboard");
        // Starts from the opposite state, so the check passes only if the screen really switched
        // XR.
        XR::Get().SetEnabled(!c.xrOn);
        GameGlobal::gameMode = c.mode;
        GameGlobal::sceneName = "NoSuchScene";
        h.world().scenes().LoadSceneNow(c.loadingScene);
        h.Step();
        EXPECT_EQ(XR::Get().enabled(), c.xrOn) << c.loadingScene << " mode " << Enums::Name(c.mode);
    }
}

TEST(TakeScreenshot, RemovesItselfAtCreation) {
    test::GameHarness h;
    SceneObject& o = h.world().CreateObject("cam");
    o.AddComponent<TakeScreenshot>();
    h.Step();
    EXPECT_EQ(o.GetComponent<TakeScreenshot>(), nullptr);
    EXPECT_NE(h.world().Find("cam"), nullptr);
}

}  // namespace
