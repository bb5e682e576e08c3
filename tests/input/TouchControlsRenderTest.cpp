// The normal-mode controls drawn by the real renderer in a window (run under xvfb-run -a;
// skipped without a display). SG_SHOT_DIR keeps the frame as a PNG to look at.

#include <cstdlib>

#include "input/TouchFixture.h"
#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "scenes/MenuStyle.h"

namespace sg::test {
namespace {

TEST(TouchControlsRender, RenderJoystickAndShootZoneOverTheScene) {
    GameGlobal::ResetToDefaults();
    GameGlobal::gameMode = Enums::GameMode::normal;
    Harness h;
    auto src = std::make_unique<FingerSource>();
    FingerSource* fingers = src.get();
    h.engine().SetInputSource(std::move(src));
    WindowDesc desc;
    desc.width = 1280;
    desc.height = 720;
    desc.vsync = false;
    desc.targetFrameRate = 0;
    desc.resizable = false;
    if (auto err = h.engine().OpenWindow(desc)) {
        if (err->kind == WindowError::Kind::NoDisplay) GTEST_SKIP() << err->message;
        FAIL() << err->message;
    }
    TouchControls controls;
    h.world().scenes().Register("Touch", {nullptr, [&](Scene& s) {
                                              MenuStyle::Backdrop(s, BackdropPlanet{});
                                              controls = BuildTouchControls(s, {});
                                          }});
    h.world().scenes().LoadSceneNow("Touch");
    h.Step();
    // A finger on the left half, dragged up and to the right.
    fingers->next.push_back([](Input& in) { in.TouchDown(1, 300, 720 - 260); });
    h.Step();
    fingers->next.push_back([](Input& in) { in.TouchMove(1, 350, 720 - 300); });
    h.Step();

    Renderer& renderer = h.engine().renderer();
    h.engine().Draw();
    int w = 0, ht = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadFrame(w, ht, rgba));
    if (const char* dir = std::getenv("SG_SHOT_DIR"))
        renderer.SaveScreenshot(std::string(dir) + "/TouchControls.png");
    // Pixels by screen position, origin bottom-left as the controls lay out.
    auto at = [&](Vec2 p) {
        const uint8_t* q = &rgba[(size_t(ht - 1 - int(p.y)) * size_t(w) + size_t(p.x)) * 4];
        return Vec3(q[0], q[1], q[2]) / 255.0f;
    };
    const UIMobileJoystick& j = *controls.joystick;
    const Rect shoot = j.imgJoystickShoot->rectTransform()->screenRect();
    const Vec3 sight = at(shoot.center()),
               disc = at(shoot.center() + Vec2(shoot.width * 0.3f, shoot.width * 0.1f));
    EXPECT_GT(sight.r + sight.g + sight.b, 2.4f) << "the white gun sight in the middle";
    EXPECT_GT(disc.r, disc.b + 0.1f) << "a warm disc round it";
    const Vec3 knob = at(Vec2(350, 300)), empty = at(Vec2(600, 600));
    EXPECT_GT(knob.r + knob.g + knob.b, empty.r + empty.g + empty.b + 0.5f) << "the knob under the finger";
    const Vec3 rim = at(Vec2(300 - j.circleSize * 0.5f * 0.925f, 260));
    EXPECT_GT(rim.b, 0.35f) << "the circle's rim round the touch-down point";
}

}  // namespace
}  // namespace sg::test
