/*
 * Drives the menu by named buttons and keys, then checks the panels, labels, click sounds, opened
 * links and stored settings. Some tests load the menu scene directly and set GameGlobal beforehand
 * to choose the starting state. Others go through AppStart, which runs the start-up from the
 * splash scene on a settings directory; several of them in turn on one directory play successive
 * launches. In those tests the order matters, as each launch depends on what the earlier ones
 * stored.
 */
#include "menus/MainMenu.h"

#include "menus/MenuHarness.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace sg::test {
namespace {

const Vec4 kWhite(1.0f);
// Both controller labels take this colour while VR mode is off, when the controller cannot be
// changed.
const Vec4 kGrey(0.55f, 0.55f, 0.55f, 1.0f);

TEST(MainMenuTest, SettingsCycleAndTheirLabelsFollow) {
    MenuHarness h;
    h.Start("MainMenu");
    EXPECT_EQ(Application::Get().pixelLightCount(), 1);
    EXPECT_EQ(Application::Get().antiAliasing(), 2);
    EXPECT_TRUE(h.Active("pnlMenu"));
    EXPECT_FALSE(h.Active("pnlSettings"));
    ASSERT_TRUE(h.Click("ShowSettingsOnClick(true)"));
    EXPECT_FALSE(h.Active("pnlMenu"));
    EXPECT_TRUE(h.Active("pnlSettings"));

    // The rows run in order, each from the state the row before it left, so a row cannot be moved
    // or dropped alone. With VR on, the controller goes automatic, gamepad, magnet sensor and
    // round again. Switching VR off at magnet sensor shows manual, and switching it on again gives
    // automatic, not magnet sensor.
    struct Step {
        const char* button;
        const char* vr;
        const char* controller;
        Vec4 controllerColor;
        const char* difficulty;
        bool clickSound;
    };
    const Step steps[] = {
        {nullptr, "on", "automatic", kWhite, "easy", false},
        {"ControllerOnClick", "on", "gamepad", kWhite, "easy", true},
        {"ControllerOnClick", "on", "magnet sensor", kWhite, "easy", true},
        {"VrModeOnClick", "off", "manual", kGrey, "easy", true},
        {"ControllerOnClick", "off", "manual", kGrey, "easy", false},  // does not apply: silent, no change
        {"VrModeOnClick", "on", "automatic", kWhite, "easy", true},    // whatever was chosen before
        {"ControllerOnClick", "on", "gamepad", kWhite, "easy", true},
        {"ControllerOnClick", "on", "magnet sensor", kWhite, "easy", true},
        {"ControllerOnClick", "on", "automatic", kWhite, "easy", true},
        {"DifficultyOnClick", "on", "automatic", kWhite, "medium", true},
        {"DifficultyOnClick", "on", "automatic", kWhite, "hard", true},
        {"DifficultyOnClick", "on", "automatic", kWhite, "easy", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button ? s.button : "at start");
        // The count is taken before each click, so a row checks only its own sound: one more, or
        // none for a click that does not apply.
        const int sounds = h.ClickSounds();
        if (s.button) {
            ASSERT_TRUE(h.Click(s.button));
        }
        EXPECT_EQ(h.TextOf("txtVrModeState"), s.vr);
        EXPECT_EQ(h.TextOf("txtControllerState"), s.controller);
        EXPECT_EQ(h.ColorOf("txtControllerState"), s.controllerColor);
        EXPECT_EQ(h.ColorOf("txtController"), s.controllerColor);
        EXPECT_EQ(h.TextOf("txtDifficultyState"), s.difficulty);
        EXPECT_EQ(h.ClickSounds(), sounds + (s.clickSound ? 1 : 0));
    }
    // The labels are only text; this confirms that the setting behind them came round to automatic
    // too.
    EXPECT_EQ(GameGlobal::gameController, Enums::GameController::automatic);

    // The settings last for the run: back in the menu later, they read as left.
    h.Click("VrModeOnClick");
    h.Click("DifficultyOnClick");
    ASSERT_TRUE(h.Click("ShowSettingsOnClick(false)"));
    EXPECT_TRUE(h.Active("pnlMenu"));
    // Loading the scene afresh closes the settings panel but keeps the values: the two clicks
    // above took VR from on to off and difficulty from easy to medium.
    h.world().scenes().LoadSceneNow("MainMenu");
    h.Frames(1);
    EXPECT_FALSE(h.Active("pnlSettings"));
    ASSERT_TRUE(h.Click("ShowSettingsOnClick(true)"));
    EXPECT_EQ(h.TextOf("txtVrModeState"), "off");
    EXPECT_EQ(h.TextOf("txtControllerState"), "manual");
    EXPECT_EQ(h.TextOf("txtDifficultyState"), "medium");
}

TEST(MainMenuTest, NewGameLeadsToTheModeChooserThroughTheLoadingScreen) {
    MenuHarness h;
    h.Start("MainMenu");
    ASSERT_TRUE(h.Click("NewGameOnClick"));
    // The destination is held in sceneName while the loading screen is the active scene, so the
    // two names differ until the load is done.
    EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
    EXPECT_EQ(h.world().scenes().activeSceneName(), "LoadingScene");
    EXPECT_TRUE(h.RunUntilScene("VRWarning"));
}

TEST(MainMenuTest, LinksOpenTheConfiguredAddresses) {
    MenuHarness h;
    // Set before the scene starts, because the first click below needs the rate button.
    GameGlobal::gameStartCounter = 3;  // the rate button shows from the third start
    h.Start("MainMenu");
    const char* buttons[] = {"RateOnClick", "FacebookOnClick", "TwitterOnClick", "InstagramOnClick",
                             "PrivacyPolicyOnClick"};
    const char* keys[] = {"links.store", "links.facebook", "links.twitter", "links.instagram",
                          "links.privacy_policy"};
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(h.Click(buttons[i])) << buttons[i];
        expected.push_back(h.engine().config().GetString(keys[i]));
        // Without this check, a missing setting could match an empty address handed to the opener,
        // and the comparison below would still pass.
        EXPECT_FALSE(expected.back().empty()) << keys[i];
    }
    // Comparing whole lists also catches a wrong order, a link opened twice and a click that
    // opened nothing.
    EXPECT_EQ(h.opener.opened(), expected);
    EXPECT_EQ(h.ClickSounds(), 5);
}

TEST(MainMenuTest, KeyboardSelectionStartsOnNewGameAndMovesIntoEachPanel) {
    MenuHarness h;
    GameGlobal::gameStartCounter = 3;
    h.Start("MainMenu");
    EventSystem& events = h.engine().events();
    ASSERT_NE(events.selected(), nullptr);
    EXPECT_EQ(events.selected()->sceneObject().name(), "NewGameOnClick");
    h.Press(Key::Down);
    EXPECT_EQ(events.selected()->sceneObject().name(), "ShowSettingsOnClick(true)");
    // Return presses the selected button. That opens the settings panel, and the selection has to
    // move along with it, or the next Return would act on a button of the hidden panel.
    h.Press(Key::Return);
    EXPECT_TRUE(h.Active("pnlSettings"));
    EXPECT_EQ(events.selected()->sceneObject().name(), "VrModeOnClick");
    h.Press(Key::Return);
    EXPECT_EQ(h.TextOf("txtVrModeState"), "off");

    // The start counter is still 3 here, so Escape in the reloaded menu brings up the prompt
    // instead of quitting.
    h.world().scenes().LoadSceneNow("MainMenu");
    h.Frames(1);
    h.Press(Key::Escape);  // third start, never answered: the prompt
    EXPECT_EQ(events.selected()->sceneObject().name(), "RateMessageYes");
}

// One app start on a settings directory: the real start-up up to the menu.
struct AppStart {
    // The directory must outlive this object. Starting from the splash scene lets the real
    // start-up run, so tests can rely on the start counter it keeps there.
    explicit AppStart(const std::string& dir) : h(MenuHarness::InDir(dir)) {
        h.world().scenes().LoadSceneNow("Splash");
        EXPECT_TRUE(h.RunUntilScene("MainMenu"));
        h.Frames(2);
    }
    MenuHarness h;
};

TEST(MainMenuTest, RatePromptAcrossAppStarts) {
    // Declared outside the blocks below so that one directory serves all the launches. Each
    // AppStart is destroyed at the end of its block, before the next one opens the same settings.
    TempDir dir;
    for (int run = 1; run <= 2; ++run) {
        AppStart a(dir.path());
        EXPECT_FALSE(a.h.Active("RateOnClick")) << run;
        a.h.Press(Key::Escape);
        EXPECT_TRUE(a.h.quit()) << "leaving quits at once on start " << run;
    }
    {
        AppStart a(dir.path());  // third start: the button, and the prompt on leaving
        EXPECT_TRUE(a.h.Active("RateOnClick"));
        a.h.Press(Key::Escape);
        EXPECT_TRUE(a.h.Active("messageRate"));
        EXPECT_EQ(a.h.TextOf("txtRateTitle"), "Space Gaze");
        a.h.Press(Key::Escape);  // again: still the prompt
        EXPECT_TRUE(a.h.Active("messageRate"));
        EXPECT_FALSE(a.h.quit());
        ASSERT_TRUE(a.h.Click("RateMessageRemindMeLater"));
        EXPECT_TRUE(a.h.quit());
        // Putting the question off quits but stores no answer, which is why the next start asks
        // again.
        EXPECT_FALSE(SettingsStore::Get().HasKey("RateMessageEnable"));
    }
    {
        AppStart a(dir.path());  // later: asked again; No this time
        a.h.Press(Key::Escape);
        ASSERT_TRUE(a.h.Active("messageRate"));
        ASSERT_TRUE(a.h.Click("RateMessageNo"));
        EXPECT_TRUE(a.h.quit());
        // The value 1 means answered, not yes: No stores it here, and Yes stores the same in the
        // next test.
        EXPECT_EQ(SettingsStore::Get().GetInt("RateMessageEnable"), 1);
    }
    {
        AppStart a(dir.path());  // answered: never again, but the rate button stays
        EXPECT_FALSE(GameGlobal::showRateMessage);
        EXPECT_TRUE(a.h.Active("RateOnClick"));
        a.h.Press(Key::Escape);
        EXPECT_FALSE(a.h.Active("messageRate"));
        EXPECT_TRUE(a.h.quit());
    }
}

TEST(MainMenuTest, RateYesOpensTheStoreAndStaysThenLeavingQuits) {
    TempDir dir;
    // Two earlier starts are written first, so the launch below counts as 2 + 1 = 3 and Escape
    // brings up the prompt. The temporary store is gone before the app opens the directory.
    SettingsStore(dir.path()).SetInt("GameStartCounter", 2);
    AppStart a(dir.path());
    a.h.Press(Key::Escape);
    ASSERT_TRUE(a.h.Click("RateMessageYes"));
    EXPECT_FALSE(a.h.Active("messageRate"));
    // Yes closes the prompt and keeps the app running, unlike the other two answers. As the answer
    // is now stored, the next Escape quits without asking.
    EXPECT_FALSE(a.h.quit());
    EXPECT_EQ(a.h.opener.opened(), std::vector<std::string>{a.h.engine().config().GetString("links.store")});
    EXPECT_EQ(SettingsStore::Get().GetInt("RateMessageEnable"), 1);
    a.h.Press(Key::Escape);
    EXPECT_TRUE(a.h.quit());
}

TEST(MainMenuTest, TheSecondPageStepsOptionsThatTheNextStartStillHas) {
    TempDir dir;
    {
        AppStart a(dir.path());
        EventSystem& events = a.h.engine().events();
        ASSERT_TRUE(a.h.Click("ShowSettingsOnClick(true)"));
        EXPECT_FALSE(a.h.Active("pnlMoreSettings"));
        ASSERT_TRUE(a.h.Click("ShowMoreSettingsOnClick(true)"));
        EXPECT_TRUE(a.h.Active("pnlMoreSettings"));
        EXPECT_FALSE(a.h.Active("pnlSettings"));
        // Keys and the gamepad reach it as they reach the first page.
        ASSERT_NE(events.selected(), nullptr);
        EXPECT_EQ(events.selected()->sceneObject().name(), "MusicVolumeOnClick(-1)");
        // Return acts on the selected minus button: one step takes the volume from 100% to 90%.
        a.h.Press(Key::Return);
        EXPECT_EQ(a.h.TextOf("txtMusicVolumeState"), "90%");

        // Repeated names are repeated steps: two clicks take the voice volume from 100% to 80%,
        // and two bring the vignette to high.
        const char* clicks[] = {"VoiceVolumeOnClick(-1)", "VoiceVolumeOnClick(-1)", "TextSizeOnClick",
                                "ComfortVignetteOnClick", "ComfortVignetteOnClick", "DwellTimeOnClick(1)",
                                "SubtitlesOnClick",       "PaletteOnClick"};
        for (const char* c : clicks) ASSERT_TRUE(a.h.Click(c)) << c;
        EXPECT_EQ(a.h.TextOf("txtVoiceVolumeState"), "80%");
        EXPECT_EQ(a.h.TextOf("txtTextSizeState"), "125%");
        EXPECT_EQ(a.h.TextOf("txtComfortVignetteState"), "high");
        EXPECT_EQ(a.h.TextOf("txtDwellTimeState"), "1.2 s");
        EXPECT_EQ(a.h.TextOf("txtSubtitlesState"), "off");
        EXPECT_EQ(a.h.TextOf("txtPaletteState"), "colour-safe");
        ASSERT_TRUE(a.h.Click("ShowMoreSettingsOnClick(false)"));
        EXPECT_TRUE(a.h.Active("pnlSettings"));
    }
    // Static state outlives the first AppStart; the reset keeps the second from passing on values
    // left in GameGlobal.
    GameGlobal::ResetToDefaults();  // a new process
    AppStart a(dir.path());
    ASSERT_TRUE(a.h.Click("ShowSettingsOnClick(true)"));
    ASSERT_TRUE(a.h.Click("ShowMoreSettingsOnClick(true)"));
    // Options that were never clicked are listed too (effects volume, ducking, snap turn), so the
    // test also fails if storing some options disturbs the others.
    const std::pair<const char*, const char*> expected[] = {
        {"txtMusicVolumeState", "90%"},     {"txtEffectsVolumeState", "100%"},
        {"txtVoiceVolumeState", "80%"},     {"txtVoiceDuckingState", "on"},
        {"txtTextSizeState", "125%"},       {"txtComfortVignetteState", "high"},
        {"txtDwellTimeState", "1.2 s"},     {"txtSubtitlesState", "off"},
        {"txtPaletteState", "colour-safe"}, {"txtSnapTurnState", "off"},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(a.h.TextOf(label), text) << label;
}

}  // namespace
}  // namespace sg::test
