// The play scene's head-up layout as a player in a viewer sees it: every text tall enough in
// a 640 × 720 eye through the default viewer's lens and inside that lens, the boxes clear of
// each other and of the game-over card, the card meeting the gaze straight ahead; and on the
// bare phone the radar in its corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/InGameHUD.h"
#include "frame/FrameTestSupport.h"
#include "game/PlayerOptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/xr/ViewerProfile.h"
#include "scenes/HudStyle.h"
#include "solar/NarrationSubtitle.h"

namespace sg::test {
namespace {

constexpr float kEyeHalfHeight = 360.0f;  // pixels: a 1280 × 720 window's eye
constexpr float kCapHeight = 0.73f;       // of an em, the UI font's capitals
constexpr float kLeastCapPixels = 11.0f;
constexpr float kRadarRadius = 0.16f;  // metres, the play scene's instrument

StereoSetup Viewer() {
    const ViewerProfile& v = ViewerProfile::Default();
    StereoSetup s;
    s.enabled = true;
    s.k1 = v.k1;
    s.k2 = v.k2;
    s.fieldOfView = v.fieldOfView;
    return s;
}

// A box in tangents of the view (right, up), as both eyes' lenses and a world card share it.
struct Box {
    std::string name;
    Vec2 lo, hi;
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

// A camera-plane canvas's point (units from its lower-left) as a tangent of the view.
Vec2 ViewTan(const Canvas& canvas, Vec2 p) {
    const Vec2 size = canvas.size();
    const float perUnit = 2.0f * std::tan(0.5f * HudStyle::kCameraFieldOfView * MathUtil::kDeg2Rad) / size.y;
    return (p - size * 0.5f) * perUnit;
}

Box BoxOf(const Canvas& canvas, const RectTransform& rt) {
    const Rect r = rt.rect();
    return {rt.sceneObject().name(), ViewTan(canvas, r.min()), ViewTan(canvas, r.max())};
}

// Capital letters' height in eye pixels where the label's middle is.
float CapPixels(const StereoSetup& lens, const Canvas& canvas, const Text& text) {
    const Rect r = text.rectTransform()->rect();
    const float half = 0.5f * kCapHeight * float(text.fontSize());
    const Vec2 mid = r.min() + r.size() * 0.5f;
    const Vec2 top = lens.EyeScreenPoint(ViewTan(canvas, mid + Vec2(0.0f, half)));
    const Vec2 bottom = lens.EyeScreenPoint(ViewTan(canvas, mid - Vec2(0.0f, half)));
    return (top.y - bottom.y) * kEyeHalfHeight;
}

bool InsideLens(const StereoSetup& lens, const Box& b) {
    const float eyeAspect = 0.5f * 1280.0f / 720.0f;
    for (const Vec2 corner : {b.lo, b.hi, Vec2(b.lo.x, b.hi.y), Vec2(b.hi.x, b.lo.y)}) {
        const Vec2 p = lens.EyeScreenPoint(corner);
        if (std::fabs(p.x) > 0.9f * eyeAspect || std::fabs(p.y) > 0.9f) return false;
    }
    return true;
}

class HudLayout : public ::testing::Test {
protected:
    void Load(Enums::GameMode mode, Enums::SceneType type) {
        GameGlobal::gameMode = mode;
        GameGlobal::sceneType = type;
        h.engine().xr().LoadDevice("cardboard");
        h.world().scenes().LoadSceneNow("Playgame");
        h.Step(3);
        ASSERT_NE(Camera::main(), nullptr);
        // The HUD's angles are worked out for the play camera's view.
        EXPECT_FLOAT_EQ(Camera::main()->fieldOfView(), HudStyle::kCameraFieldOfView);
    }
    const Canvas& CanvasNamed(const char* name) {
        SceneObject* o = h.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Canvas>();
    }
    const RectTransform& Rt(const char* name) {
        SceneObject* o = h.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<RectTransform>();
    }
    GameHarness h;
};

TEST_F(HudLayout, AngleSizesGiveThesePixelsAtTheLensCentre) {
    // Capitals of each size, straight ahead, in a 720- and a 1080-pixel-high phone's eye.
    const StereoSetup lens = Viewer();
    const struct {
        float degrees;
        float px720, px1080;
    } rows[] = {{HudStyle::kCaptionDegrees, 19.1f, 28.6f}, {HudStyle::kValueDegrees, 27.7f, 41.6f}};
    for (const auto& row : rows) {
        const float tan = std::tan(0.5f * kCapHeight * row.degrees * MathUtil::kDeg2Rad);
        const float eye = 2.0f * lens.EyeScreenPoint({0.0f, tan}).y;
        EXPECT_NEAR(eye * 360.0f, row.px720, 0.3f) << row.degrees;
        EXPECT_NEAR(eye * 540.0f, row.px1080, 0.4f) << row.degrees;
    }
    // Canvas units of the HUD's 720-unit view: 2.2° is 24 units, 17° out is 190.
    EXPECT_EQ(HudStyle::FontSize(HudStyle::kCaptionDegrees), 24);
    EXPECT_NEAR(HudStyle::Units(17.0f), 190.6f, 0.1f);
}

// At every text size: larger text grows the boxes and the card, which must still part.
TEST_F(HudLayout, CombatTextsReadInTheViewerAndKeepClearOfEachOtherAndTheGameOverCard) {
    for (int percent : {100, 125, 150}) {
        SCOPED_TRACE(std::to_string(percent) + "%");
        PlayerOptions::Set(PlayerOptions::Option::textSize, percent);
        Load(Enums::GameMode::vr, Enums::SceneType::spaceCombat);
        const StereoSetup lens = Viewer();
        const Canvas& hud = CanvasNamed("HUD");
        for (const char* name : {"txtScoreTitle", "txtScore", "txtHealthTitle", "txtHealth"}) {
            SCOPED_TRACE(name);
            const Text* text = h.world().Find(name)->GetComponent<Text>();
            EXPECT_GE(CapPixels(lens, hud, *text), kLeastCapPixels);
            EXPECT_TRUE(InsideLens(lens, BoxOf(hud, *text->rectTransform())));
        }
        const Box score = BoxOf(hud, Rt("imgScoreBackground")),
                  health = BoxOf(hud, Rt("imgHealthBackground"));
        EXPECT_FALSE(score.Overlaps(health));

        // The craft is lost with the head level: the card hangs straight ahead, the HUD's boxes
        // above it, and the gaze rests on the card between the result and the buttons.
        InGameHUD::Instance().ShowDead();
        const Transform& eye = Camera::main()->transform();
        const Canvas& card = CanvasNamed("pnlGameOver");
        auto tanOf = [&](Vec2 canvasPoint) {
            const Vec3 local = eye.InverseTransformPoint(card.CanvasToWorld(canvasPoint));
            return Vec2(local.x / local.z, local.y / local.z);
        };
        const Vec2 size = card.size();
        const Box cardBox{"pnlGameOver", tanOf(Vec2(0.0f)), tanOf(size)};
        const Vec2 middle = (cardBox.lo + cardBox.hi) * 0.5f;
        EXPECT_NEAR(std::atan(middle.x) * MathUtil::kRad2Deg, 0.0f, 1.0f);
        EXPECT_NEAR(std::atan(middle.y) * MathUtil::kRad2Deg, 0.0f, 1.0f);
        // Larger text grows the card over the boxes' place: then they give way to it.
        EXPECT_TRUE(!cardBox.Overlaps(score) || !h.world().Find("imgScoreBackground"));
        EXPECT_TRUE(!cardBox.Overlaps(health) || !h.world().Find("imgHealthBackground"));
        EXPECT_EQ(h.world().Find("txtScore") != nullptr, h.world().Find("imgScoreBackground") != nullptr);
        for (const char* button : {"RestartGame", "MainMenu"}) {
            const Rect r = Rt(button).rect();
            const Box b{button, tanOf(r.min()), tanOf(r.max())};
            EXPECT_FALSE(b.lo.x < 0.0f && 0.0f < b.hi.x && b.lo.y < 0.0f && 0.0f < b.hi.y)
                << button << " under the gaze";
        }
    }
    PlayerOptions::ResetToDefaults();
}

TEST_F(HudLayout, TheGameOverCardMeetsAGazeLookingDownOrUp) {
    Load(Enums::GameMode::vr, Enums::SceneType::spaceCombat);
    Transform& eye = Camera::main()->transform();
    for (float pitch : {30.0f, -25.0f}) {
        SCOPED_TRACE(pitch);
        eye.SetLocalRotation(MathUtil::Euler({pitch, 0.0f, 0.0f}));
        GameGlobal::gameState = Enums::GameState::gameOver;  // the craft stops, as it does
        InGameHUD::Instance().ShowDead();
        h.Step();
        const Canvas& card = CanvasNamed("pnlGameOver");
        const Vec3 middle = eye.InverseTransformPoint(card.CanvasToWorld(card.size() * 0.5f));
        EXPECT_NEAR(std::atan2(middle.y, middle.z) * MathUtil::kRad2Deg, 0.0f, 1.0f);
        EXPECT_NEAR(std::atan2(middle.x, middle.z) * MathUtil::kRad2Deg, 0.0f, 1.0f);
        h.world().Find("pnlGameOver")->SetActive(false);
    }
}

TEST_F(HudLayout, TourStatusAndSubtitleReadInTheViewerOutOfTheViewsMiddle) {
    for (int percent : {100, 125, 150}) {
        SCOPED_TRACE(std::to_string(percent) + "%");
        PlayerOptions::Set(PlayerOptions::Option::textSize, percent);
        PlayerOptions::Set(PlayerOptions::Option::subtitleSize, percent);
        Load(Enums::GameMode::vr, Enums::SceneType::solarSysytem);
        const StereoSetup lens = Viewer();
        const Canvas& hud = CanvasNamed("TourHud");
        const Text& status = *h.world().Find("BtnLText")->GetComponent<Text>();
        // The subtitle's card shows only while a narration plays.
        const Text& subtitle = *h.world().FindObjectOfType<NarrationSubtitle>()->txtSubtitle;
        std::vector<Box> boxes;
        for (const Text* text : {&status, &subtitle}) {
            SCOPED_TRACE(text->sceneObject().name());
            EXPECT_GE(CapPixels(lens, hud, *text), kLeastCapPixels);
            boxes.push_back(BoxOf(hud, *text->rectTransform()));
            EXPECT_TRUE(InsideLens(lens, boxes.back()));
        }
        // Out of the middle, where a body is looked at: 5° round the gaze stay clear.
        const float clear = std::tan(5.0f * MathUtil::kDeg2Rad);
        const Box middle{"middle", Vec2(-clear), Vec2(clear)};
        for (const Box& b : boxes) EXPECT_FALSE(b.Overlaps(middle)) << b.name;
        EXPECT_FALSE(boxes[0].Overlaps(boxes[1]));
    }
    PlayerOptions::ResetToDefaults();
}

TEST_F(HudLayout, OnTheBarePhoneTheRadarSitsInTheTopRightCorner) {
    Load(Enums::GameMode::normal, Enums::SceneType::spaceCombat);
    const Transform& eye = Camera::main()->transform();
    const Transform& radar = h.world().Find("Radar")->transform();
    const float halfH = std::tan(0.5f * HudStyle::kCameraFieldOfView * MathUtil::kDeg2Rad);
    // −1…1 across the screen, for a screen of this aspect.
    auto onScreen = [&](const Vec3& world, float aspect) {
        const Vec3 local = eye.InverseTransformPoint(world);
        return Vec2(local.x / local.z / (halfH * aspect), local.y / local.z / halfH);
    };
    const Vec2 at = onScreen(radar.position(), 1280.0f / 720.0f);
    EXPECT_GT(at.x, 0.6f);
    EXPECT_LT(at.x, 0.95f);
    EXPECT_GT(at.y, 0.5f);
    EXPECT_LT(at.y, 0.95f);

    // Turned, the phone narrows the view: the instrument moves in and stays whole, its disc's
    // rim (in its own level plane, however the body tilts it) on the screen all round.
    struct Shape {
        int width, height;
    } const shapes[] = {{1071, 2379}, {2379, 1071}, {768, 1024}, {1280, 720}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        h.engine().app().SetScreenSize(s.width, s.height);
        h.Step(1);
        const float aspect = float(s.width) / float(s.height);
        const Vec2 middle = onScreen(radar.position(), aspect);
        EXPECT_GT(middle.x, 0.0f);
        EXPECT_GT(middle.y, 0.0f);
        float reach = 0.0f;
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 15.0f * MathUtil::kDeg2Rad;
            const Vec3 rim = radar.TransformPoint(kRadarRadius * Vec3(std::cos(a), 0.0f, std::sin(a)));
            const Vec2 p = onScreen(rim, aspect);
            reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
        }
        EXPECT_LT(reach, 1.0f);
    }
}

}  // namespace
}  // namespace sg::test
