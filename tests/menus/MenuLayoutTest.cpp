// Every page of the menus fits whole on the screen at the shapes a player holds a phone, a
// tablet or a desktop window in: no text, button or card reaches past an edge. The screen is
// resized under a page already shown, as turning the phone or dragging a window's corner does.

#include <string>
#include <vector>

#include "game/PlayerOptions.h"
#include "menus/MenuHarness.h"
#include "platform/app/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sg::test {
namespace {

struct Screen {
    int width, height;
};
// Device pixels: a phone of 412×915 CSS pixels at a ratio of 2.6 both ways up, a 4:3 tablet
// both ways up, the desktop's window, and a window dragged tall and narrow.
const Screen kScreens[] = {{1071, 2379}, {2379, 1071}, {768, 1024}, {1024, 768}, {1280, 720}, {600, 1000}};

std::string PathOf(const SceneObject& o) {
    std::string path = o.name();
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

// What of the screen-space UI drawn now reaches past the screen's edges (half a pixel allowed).
std::vector<std::string> Clipped(World& world, Screen s) {
    std::vector<Canvas*> canvases;
    Canvas::CollectCanvases(world, canvases);
    std::vector<Graphic*> graphics;
    std::vector<std::string> out;
    for (const Canvas* c : canvases) {
        if (c->renderMode() != CanvasRenderMode::ScreenOverlay) continue;
        graphics.clear();
        c->CollectInDrawOrder(graphics);
        for (const Graphic* g : graphics) {
            const RectTransform* rt = g->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = rt->screenRect();
            if (r.x < -0.5f || r.y < -0.5f || r.xMax() > float(s.width) + 0.5f ||
                r.yMax() > float(s.height) + 0.5f)
                out.push_back(PathOf(g->sceneObject()));
        }
    }
    return out;
}

// Each page, shown once, then read back at every screen shape in turn.
void ExpectEveryShapeFits(MenuHarness& h, const std::string& page) {
    int seen = 0;
    for (const Screen s : kScreens) {
        h.engine().app().SetScreenSize(s.width, s.height);
        h.Frames(1);
        SCOPED_TRACE(testing::Message() << page << " at " << s.width << "x" << s.height);
        std::vector<Canvas*> canvases;
        Canvas::CollectCanvases(h.world(), canvases);
        seen += int(canvases.size());
        EXPECT_EQ(Clipped(h.world(), s), std::vector<std::string>{});
    }
    EXPECT_GT(seen, 0) << page << ": nothing drawn";
}

// At every text size: grown text makes its page take more room, which must fit too.
TEST(MenuLayoutTest, EveryMenuPageFitsTheScreenWhateverItsShape) {
    for (int textSize : {100, 150}) {
        SCOPED_TRACE(testing::Message() << "text at " << textSize << " %");
        {
            MenuHarness h;
            PlayerOptions::Set(PlayerOptions::Option::textSize, textSize);
            GameGlobal::gameStartCounter = 3;  // the rate button and prompt show from the third start on
            h.Start("MainMenu");
            ExpectEveryShapeFits(h, "main menu");
            ASSERT_TRUE(h.Click("ShowSettingsOnClick(true)"));
            ExpectEveryShapeFits(h, "settings");
            ASSERT_TRUE(h.Click("ShowMoreSettingsOnClick(true)"));
            ExpectEveryShapeFits(h, "more settings");
            ASSERT_TRUE(h.Click("ShowMoreSettingsOnClick(false)"));
            ASSERT_TRUE(h.Click("ShowSettingsOnClick(false)"));
            h.Press(Key::Escape);
            ASSERT_TRUE(h.Active("messageRate"));
            ExpectEveryShapeFits(h, "rate prompt");
        }
        for (Enums::GameMode mode : {Enums::GameMode::normal, Enums::GameMode::vr}) {
            MenuHarness h;
            PlayerOptions::Set(PlayerOptions::Option::textSize, textSize);
            GameGlobal::gameMode = mode;
            h.Start("VRWarning");
            ExpectEveryShapeFits(h, std::string("mode chooser, ") + Enums::Name(mode));
        }
    }
    PlayerOptions::ResetToDefaults();
}

}  // namespace
}  // namespace sg::test
