// The player's text size as the painter lays it out on every screen of the game: each text
// grows by the chosen factor (a text whose box has no room for it grows less, which is the
// fault this looks for), no text lands on another one that is not hidden behind a card, and
// each stays inside the cards and buttons behind it and inside its canvas, which in the viewer
// is what each eye's lens shows of the camera-plane HUD.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "combat/InGameHUD.h"
#include "game/CanvasTextSize.h"
#include "game/PlayerOptions.h"
#include "menus/MainMenu.h"
#include "menus/MenuHarness.h"
#include "platform/core/World.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "solar/NarrationSubtitle.h"

namespace sg::test {
namespace {

constexpr float kSlack = 0.5f;  // canvas units: rounding, not a fault

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
           b.y + kSlack < a.yMax();
}
bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.xMax() <= out.xMax() + kSlack &&
           in.yMax() <= out.yMax() + kSlack;
}
std::string Describe(const Rect& r) {
    // Formatted in one go: GCC 12 at -O3 warns falsely (-Wrestrict) on a chain of string sums.
    char text[96];
    std::snprintf(text, sizeof text, "(%d, %d) %d × %d", int(r.x), int(r.y), int(r.width), int(r.height));
    return text;
}

// Checks every text now shown on every canvas; `percent` the text size asked for.
void CheckTexts(World& world, int percent, const std::string& screen) {
    UiPainter painter;
    std::vector<Canvas*> canvases;
    Canvas::CollectCanvases(world, canvases);
    int texts = 0;
    for (const Canvas* canvas : canvases) {
        SCOPED_TRACE(screen + " at " + std::to_string(percent) + "%, canvas " + canvas->sceneObject().name());
        // The bodies' name tags in the world are the scene's, not the HUD's or a menu's.
        if (!canvas->sceneObject().GetComponent<CanvasTextSize>()) continue;
        EXPECT_FLOAT_EQ(canvas->textScale(), float(percent) * 0.01f);
        struct Placed {
            const Text* text;
            Rect box;
            size_t order;  // among the canvas's graphics, in draw order
        };
        std::vector<Graphic*> graphics;
        canvas->CollectInDrawOrder<Graphic>(graphics);
        std::vector<Placed> placed;
        const Rect whole(Vec2(0.0f), canvas->size());
        for (size_t i = 0; i < graphics.size(); ++i) {
            if (graphics[i]->kind() != GraphicKind::Text) continue;
            const auto& text = static_cast<const Text&>(*graphics[i]);
            if (text.StrippedText().empty() || text.drawColor().a <= 0.0f) continue;
            const std::string& name = text.sceneObject().name();
            const UiPainter::TextBlock block =
                painter.PlaceText(text, text.rectTransform()->rect(), canvas->textScale());
            const float asked = text.sizeScale() > 0.0f ? text.sizeScale() : canvas->textScale();
            EXPECT_NEAR(block.grow, asked, 1e-3f)
                << name << " has no room to grow in " << Describe(text.rectTransform()->rect());
            // Cards and buttons behind it: a text reaching out of one is clipped to a reader.
            EXPECT_TRUE(Inside(block.box, whole))
                << name << " " << Describe(block.box) << " leaves the canvas";
            for (const Transform* up = text.transform().parent(); up && up != &canvas->transform();
                 up = up->parent())
                if (const Image* backing = up->sceneObject().GetComponent<Image>();
                    backing && backing->isActiveAndEnabled() && backing->drawColor().a > 0.0f) {
                    EXPECT_TRUE(Inside(block.box, backing->rectTransform()->rect()))
                        << name << " " << Describe(block.box) << " reaches out of "
                        << up->sceneObject().name();
                }
            placed.push_back({&text, block.box, i});
            ++texts;
        }
        for (size_t a = 0; a < placed.size(); ++a)
            for (size_t b = a + 1; b < placed.size(); ++b) {
                if (!Overlap(placed[a].box, placed[b].box)) continue;
                // Under a card or a modal's backdrop drawn between them, the first is out of sight.
                bool covered = false;
                for (size_t k = placed[a].order + 1; k < placed[b].order && !covered; ++k)
                    covered = graphics[k]->kind() != GraphicKind::Text &&
                              graphics[k]->drawColor().a >= 0.5f &&
                              Inside(placed[a].box, graphics[k]->rectTransform()->rect());
                EXPECT_TRUE(covered) << placed[a].text->sceneObject().name() << " " << Describe(placed[a].box)
                                     << " and " << placed[b].text->sceneObject().name() << " "
                                     << Describe(placed[b].box) << " overlap";
            }
    }
    EXPECT_GT(texts, 0) << screen;
}

class TextSizeLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { PlayerOptions::Set(PlayerOptions::Option::textSize, GetParam()); }
    void TearDown() override { PlayerOptions::ResetToDefaults(); }
    void Play(Enums::GameMode mode, Enums::SceneType type) {
        GameGlobal::gameMode = mode;
        GameGlobal::sceneType = type;
        h.engine().xr().LoadDevice("cardboard");
        h.Load("Playgame");
        h.Frames(3);
    }
    MenuHarness h;
};

TEST_P(TextSizeLayout, MenusGrowEveryTextWithoutOverlapOrClipping) {
    const int size = GetParam();
    GameGlobal::gameStartCounter = 3;
    h.Start("MainMenu");
    h.Seconds(0.5);
    CheckTexts(h.world(), size, "main menu");
    ASSERT_TRUE(h.Click("ShowSettingsOnClick(true)"));
    CheckTexts(h.world(), size, "settings");
    ASSERT_TRUE(h.Click("ShowMoreSettingsOnClick(true)"));
    CheckTexts(h.world(), size, "more settings");
    ASSERT_TRUE(h.Click("ShowMoreSettingsOnClick(false)"));
    ASSERT_TRUE(h.Click("ShowSettingsOnClick(false)"));
    MainMenu* menu = h.world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ShowMessage("The store could not be opened. Check the connection and try again.");
    CheckTexts(h.world(), size, "message box");
    ASSERT_TRUE(h.Click("HideMessage"));
    h.Press(Key::Escape);
    ASSERT_TRUE(h.Active("messageRate"));
    CheckTexts(h.world(), size, "rate prompt");
    for (Enums::GameMode mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        GameGlobal::gameMode = mode;
        h.Load("VRWarning");
        h.Seconds(0.2);
        CheckTexts(h.world(), size, mode == Enums::GameMode::vr ? "mode chooser, viewer" : "mode chooser");
    }
}

TEST_P(TextSizeLayout, PlaySceneGrowsEveryTextWithoutOverlapOrClippingInBothModes) {
    const int size = GetParam();
    for (Enums::GameMode mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        const std::string m = mode == Enums::GameMode::vr ? "viewer" : "bare phone";
        Play(mode, Enums::SceneType::spaceCombat);
        CheckTexts(h.world(), size, "battle, " + m);
        InGameHUD::Instance().ShowDead();
        h.Frames(1);
        CheckTexts(h.world(), size, "game over, " + m);

        Play(mode, Enums::SceneType::solarSysytem);
        // Two lines of a narration on the subtitle's card, as a narration shows them.
        NarrationSubtitle* subtitle = h.world().FindObjectOfType<NarrationSubtitle>();
        ASSERT_NE(subtitle, nullptr);
        subtitle->txtSubtitle->SetText(
            "The fourth planet from the Sun, a cold desert world with the tallest volcano");
        if (subtitle->pnlSubtitle) subtitle->pnlSubtitle->SetActive(true);
        CheckTexts(h.world(), size, "tour, " + m);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeLayout, ::testing::Values(100, 125, 150),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param); });

}  // namespace
}  // namespace sg::test
