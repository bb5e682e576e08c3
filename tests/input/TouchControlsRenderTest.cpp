// The normal-mode controls drawn by the real renderer in a window (run under xvfb-run -a;
// skipped without a display): on a plain backdrop and over the battle of the play scene.
// SG_SHOT_DIR keeps each frame as a PNG to look at.

#include <cstdlib>

#include "frame/FrameTestSupport.h"
#include "input/TouchFixture.h"
#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "scenes/MenuStyle.h"

namespace sg::test {
namespace {

class TouchControlsRender : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();  // the game state fresh, then the mode
        GameGlobal::gameMode = Enums::GameMode::normal;
        GameGlobal::gameController = Enums::GameController::manual;
        auto src = std::make_unique<FingerSource>();
        fingers = src.get();
        h->engine().SetInputSource(std::move(src));
        WindowDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.vsync = false;
        desc.targetFrameRate = 0;
        desc.resizable = false;
        if (auto err = h->engine().OpenWindow(desc)) {
            if (err->kind == WindowError::Kind::NoDisplay) GTEST_SKIP() << err->message;
            FAIL() << err->message;
        }
    }
    // Fingers by screen pixels (y up): one on the left half dragged up and right, and, if
    // `firing`, one resting in the lower-right corner.
    void HoldFingers(bool firing) {
        fingers->next.push_back([firing](Input& in) {
            in.TouchDown(1, 300, 720 - 260);
            if (firing) in.TouchDown(2, 1100, 720 - 90);
        });
        h->Step();
        fingers->next.push_back([](Input& in) { in.TouchMove(1, 350, 720 - 300); });
        h->Step();
    }
    // The frame as drawn now, as 0…1 colours by screen pixel (origin bottom-left).
    void Take(const std::string& name) {
        Renderer& renderer = h->engine().renderer();
        h->engine().Draw();
        ASSERT_TRUE(renderer.ReadFrame(w, ht, rgba));
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            renderer.SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    Vec3 At(Vec2 p) const {
        const uint8_t* q = &rgba[(size_t(ht - 1 - int(p.y)) * size_t(w) + size_t(p.x)) * 4];
        return Vec3(q[0], q[1], q[2]) / 255.0f;
    }
    // The controls' own marks: the sight of the shoot image and the knob under the finger.
    void ExpectControlsDrawn(const UIMobileJoystick& j) {
        const Rect shoot = j.imgJoystickShoot->rectTransform()->screenRect();
        const Vec3 sight = At(shoot.center()), rim = At(shoot.center() + Vec2(shoot.width * 0.46f, 0.0f));
        EXPECT_GT(sight.r + sight.g + sight.b, 2.4f) << "the white gun sight in the middle";
        EXPECT_GT(rim.r, rim.b + 0.3f) << "the warm rim round it";
        const Vec3 knob = At(Vec2(350, 300)), circleRim = At(Vec2(300 - j.circleSize * 0.5f * 0.925f, 260));
        EXPECT_GT(knob.b, 0.5f) << "the knob under the finger";
        EXPECT_GT(circleRim.r + circleRim.g + circleRim.b, 1.2f)
            << "the circle's rim round the touch-down point";
    }

    std::unique_ptr<GameHarness> h;
    FingerSource* fingers = nullptr;
    int w = 0, ht = 0;
    std::vector<uint8_t> rgba;
};

TEST_F(TouchControlsRender, RenderJoystickAndShootZoneOverABackdrop) {
    TouchControls controls;
    h->world().scenes().Register("Touch", {nullptr, [&](Scene& s) {
                                               MenuStyle::Backdrop(s, BackdropPlanet{});
                                               controls = BuildTouchControls(s, {});
                                           }});
    h->world().scenes().LoadSceneNow("Touch");
    h->Step();
    HoldFingers(false);
    Take("TouchControls");
    ExpectControlsDrawn(*controls.joystick);
    const Vec3 empty = At(Vec2(600, 600));
    EXPECT_LT(empty.r + empty.g + empty.b, 0.5f) << "space is dark where there are no controls";
}

TEST_F(TouchControlsRender, RenderOverTheBattleInNormalMode) {
    GameGlobal::sceneType = Enums::SceneType::spaceCombat;
    h->engine().xr().LoadDevice("cardboard");
    h->world().scenes().LoadSceneNow("Playgame");
    h->StepSeconds(4.0);
    HoldFingers(true);
    h->StepSeconds(1.0);
    Take("TouchControlsBattle");
    const UIMobileJoystick* j = h->world().FindObjectOfType<UIMobileJoystick>();
    ASSERT_NE(j, nullptr);
    ExpectControlsDrawn(*j);
}

}  // namespace
}  // namespace sg::test
