// The menu screens drawn by the real renderer in a window (run under xvfb-run -a; skipped
// without a display). SG_SHOT_DIR keeps each screen as a PNG to look at.

#include <cstdio>
#include <cstdlib>

#include "game/PlayerOptions.h"
#include "menus/MenuHarness.h"
#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "support/RenderWindow.h"

namespace sg::test {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // 0…1 per channel; x, y as fractions of the frame from the top left.
    Vec3 At(float fx, float fy) const {
        const int x = std::min(width - 1, int(fx * float(width)));
        const int y = std::min(height - 1, int(fy * float(height)));
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Share of pixels in a region brighter than `luma`: text and lit shapes.
    float Bright(float x0, float y0, float x1, float y1, float luma = 0.7f) const {
        int n = 0, bright = 0;
        for (int y = int(y0 * float(height)); y < int(y1 * float(height)); ++y)
            for (int x = int(x0 * float(width)); x < int(x1 * float(width)); ++x, ++n) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                if (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] > luma * 255.0f) ++bright;
            }
        return n ? float(bright) / float(n) : 0.0f;
    }
};

class MenuRender : public ::testing::Test {
protected:
    bool Open(int width, int height) {
        h_ = std::make_unique<MenuHarness>();
        return OpenRenderWindow(h_->engine(), width, height);
    }
    // The frame as the engine's renderer draws it now, kept under SG_SHOT_DIR when set.
    Shot Take(const std::string& name) {
        Renderer& renderer = h_->engine().renderer();
        h_->engine().Draw();
        Shot s;
        EXPECT_TRUE(renderer.ReadFrame(s.width, s.height, s.rgba));
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            renderer.SaveScreenshot(std::string(dir) + "/" + name + ".png");
        h_->engine().window()->Present();
        return s;
    }
    MenuHarness& h() { return *h_; }

    std::unique_ptr<MenuHarness> h_;
};

TEST_F(MenuRender, RenderMainMenuSettingsAndRatePrompt) {
    if (!Open(1280, 720)) return;
    GameGlobal::gameStartCounter = 3;
    h().Start("MainMenu");
    h().Seconds(0.5);
    Shot menu = Take("MainMenu");
    EXPECT_GT(menu.Bright(0.06f, 0.08f, 0.55f, 0.22f), 0.08f) << "the title";
    EXPECT_GT(menu.Bright(0.6f, 0.3f, 1.0f, 0.8f, 0.15f), 0.15f) << "the lit side of the planet";
    const Vec3 newGame = menu.At(0.08f, 0.42f);
    EXPECT_GT(newGame.b, newGame.r + 0.2f) << "the blue new-game button";

    ASSERT_TRUE(h().Click("ShowSettingsOnClick(true)"));
    Shot settings = Take("MainMenuSettings");
    EXPECT_GT(settings.Bright(0.08f, 0.3f, 0.55f, 0.75f), 0.02f) << "the settings rows";

    ASSERT_TRUE(h().Click("ShowSettingsOnClick(false)"));
    h().Press(Key::Escape);
    ASSERT_TRUE(h().Active("messageRate"));
    Shot rate = Take("MainMenuRatePrompt");
    EXPECT_LT(rate.At(0.08f, 0.42f).b, 0.5f * newGame.b) << "the menu behind is dimmed";
    EXPECT_GT(rate.Bright(0.3f, 0.25f, 0.7f, 0.45f), 0.02f) << "the prompt's title and text";
}

// The rows of pixels in a region that hold text brighter than `luma`: a label's drawn height.
int InkRows(const Shot& s, int x0, int y0, int x1, int y1, float luma = 0.5f) {
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
        bool ink = false;
        for (int x = x0; x < x1 && !ink; ++x) {
            const uint8_t* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
            ink = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] > luma * 255.0f;
        }
        rows += ink;
    }
    return rows;
}

TEST_F(MenuRender, RenderTextSizeGrowsTheSecondPagesLabelsWithinTheirRows) {
    if (!Open(1280, 720)) return;
    h().Start("MainMenu");
    h().Seconds(0.5);
    ASSERT_TRUE(h().Click("ShowSettingsOnClick(true)"));
    ASSERT_TRUE(h().Click("ShowMoreSettingsOnClick(true)"));
    // The canvas is at its reference size here: a unit is a pixel, y up. A row's caption spans
    // its row; the rows of the first column part by a few pixels, where no text may reach. The
    // keys' focus ring round the first button reaches into the gaps, so that button's columns
    // are left out.
    const auto rectOf = [&](const char* name) {
        return h().world().Find(name)->GetComponent<RectTransform>()->rect();
    };
    const char* captions[] = {"lblMusicVolume",  "lblEffectsVolume", "lblVoiceVolume",
                              "lblVoiceDucking", "lblSubtitles",     "lblSubtitleSize"};
    int heights[3] = {};
    const int sizes[3] = {100, 125, 150};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::to_string(sizes[i]) + "%");
        PlayerOptions::Set(PlayerOptions::Option::textSize, sizes[i]);
        h().Frames(1);
        const Shot shot = Take("MoreSettingsText" + std::to_string(sizes[i]));
        const Rect music = rectOf("lblMusicVolume"), focus = rectOf("MusicVolumeOnClick(-1)");
        heights[i] =
            InkRows(shot, int(music.x), 720 - int(music.yMax()), int(focus.x) - 10, 720 - int(music.y));
        const Rect last = rectOf("MusicVolumeOnClick(1)");
        for (int r = 0; r + 1 < 6; ++r) {
            const int top = 720 - int(rectOf(captions[r]).y),
                      bottom = 720 - int(rectOf(captions[r + 1]).yMax());
            ASSERT_GT(bottom - top, 2) << "rows " << r << " and " << r + 1 << " touch";
            EXPECT_EQ(InkRows(shot, int(music.x) - 36, top + 1, int(focus.x) - 10, bottom - 1) +
                          InkRows(shot, int(last.xMax()) + 10, top + 1, 1240, bottom - 1),
                      0)
                << "text between rows " << r << " and " << r + 1;
        }
    }
    std::printf("second page's caption: %d, %d and %d pixels high\n", heights[0], heights[1], heights[2]);
    ASSERT_GT(heights[0], 12);
    EXPECT_NEAR(float(heights[1]) / float(heights[0]), 1.25f, 0.1f) << heights[0] << " → " << heights[1];
    EXPECT_NEAR(float(heights[2]) / float(heights[0]), 1.5f, 0.12f) << heights[0] << " → " << heights[2];
    PlayerOptions::ResetToDefaults();
}

TEST_F(MenuRender, RenderModeChooserWithTheInterstitialShowing) {
    if (!Open(1280, 720)) return;
    GameGlobal::gameMode = Enums::GameMode::normal;
    h().Start("MainMenu");
    h().Seconds(1.5);  // the ads service starts with the menu; its first interstitial is ready
    h().world().scenes().LoadSceneNow("VRWarning");
    h().Seconds(0.5);
    ASSERT_NE(h().ads.fullScreenAd(), nullptr);
    EXPECT_TRUE(h().Active("AdClose"));
    Shot ad = Take("ModeChooserInterstitial");
    const Vec3 corner = ad.At(0.01f, 0.99f);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.4f) << "the interstitial's backdrop covers the screen";
    EXPECT_GT(ad.Bright(0.03f, 0.22f, 0.45f, 0.36f), 0.1f) << "the ad's headline";

    ASSERT_TRUE(h().Click("AdClose"));
    h().Seconds(1.0);  // the banner asked for with the occasion has loaded by now
    Shot after = Take("ModeChooserNormal");
    EXPECT_FALSE(h().Active("AdInterstitial"));
    EXPECT_GT(after.Bright(0.3f, 0.0f, 0.7f, 0.12f, 0.85f), 0.5f) << "the banner strip at the top";
}

// In VR mode the phone is in a viewer: the interstitial is a page ahead of the head, in both
// eyes, and the flat chooser waits unseen until it closes.
TEST_F(MenuRender, RenderModeChooserWithTheInterstitialInTheViewer) {
    if (!Open(1280, 720)) return;
    h().engine().xr().LoadDevice("cardboard");  // as the game does at start-up
    h().Start("MainMenu");
    h().Seconds(1.5);
    h().world().scenes().LoadSceneNow("VRWarning");
    h().Seconds(0.5);
    ASSERT_NE(h().ads.fullScreenAd(), nullptr);
    Shot ad = Take("ModeChooserInterstitialVR");
    EXPECT_GT(ad.Bright(0.10f, 0.39f, 0.26f, 0.46f), 0.1f) << "the ad's headline in the left eye";
    EXPECT_GT(ad.Bright(0.59f, 0.39f, 0.75f, 0.46f), 0.1f) << "and in the right";
    const Vec3 button = ad.At(0.68f, 0.5f);
    EXPECT_LT(button.b, 0.5f) << "the chooser's flat blue button is not drawn over the lenses";
    EXPECT_LT(ad.Bright(0.0f, 0.0f, 1.0f, 0.12f, 0.3f), 0.05f) << "nor anything along the top edge";

    ASSERT_TRUE(h().Click("AdClose"));
    h().Seconds(1.0);
    Shot after = Take("ModeChooserVR");
    EXPECT_FALSE(h().Active("AdInterstitial"));
    EXPECT_GT(after.At(0.68f, 0.5f).b, 0.6f) << "the flat chooser is back";
    EXPECT_GT(after.Bright(0.3f, 0.0f, 0.7f, 0.12f, 0.85f), 0.5f) << "with the banner strip at the top";
}

TEST_F(MenuRender, RenderOnAPhoneShapedWindow) {
    if (!Open(1170, 540)) return;  // 19.5:9, a phone held sideways
    GameGlobal::gameStartCounter = 3;
    h().Start("MainMenu");
    h().Seconds(0.5);
    Shot menu = Take("MainMenuPhone");
    EXPECT_GT(menu.Bright(0.05f, 0.08f, 0.5f, 0.22f), 0.08f) << "the title";
    EXPECT_GT(menu.Bright(0.78f, 0.84f, 0.97f, 0.94f, 0.3f), 0.3f) << "the links in the bottom corner";
    GameGlobal::gameMode = Enums::GameMode::normal;
    h().world().scenes().LoadSceneNow("VRWarning");
    h().Seconds(1.5);  // the banner is up by now
    Shot chooser = Take("ModeChooserNormalPhone");
    EXPECT_GT(chooser.Bright(0.2f, 0.05f, 0.8f, 0.2f), 0.05f) << "the title";
}

// Held upright, the canvas keeps the layout's whole width: both of the chooser's cards and the
// menu's title are drawn complete, with sky above and below them.
TEST_F(MenuRender, RenderOnAPhoneHeldUpright) {
    if (!Open(540, 1170)) return;
    h().Start("MainMenu");
    h().Seconds(0.5);
    Shot menu = Take("MainMenuUpright");
    EXPECT_GT(menu.Bright(0.05f, 0.02f, 0.5f, 0.06f), 0.08f) << "the title";
    const Vec3 newGame = menu.At(0.1f, 0.465f);
    EXPECT_GT(newGame.b, newGame.r + 0.2f) << "the blue NEW GAME button";
    GameGlobal::gameMode = Enums::GameMode::normal;
    h().world().scenes().LoadSceneNow("VRWarning");
    h().Seconds(1.5);
    Shot chooser = Take("ModeChooserNormalUpright");
    EXPECT_GT(chooser.Bright(0.12f, 0.48f, 0.46f, 0.51f), 0.04f) << "the solar system card's title";
    EXPECT_GT(chooser.Bright(0.54f, 0.48f, 0.88f, 0.51f), 0.04f) << "the space combat card's title";
    EXPECT_LT(chooser.Bright(0.0f, 0.2f, 1.0f, 0.4f, 0.3f), 0.02f) << "sky above the cards";
}

}  // namespace
}  // namespace sg::test
