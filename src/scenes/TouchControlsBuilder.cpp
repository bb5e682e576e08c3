#include "scenes/TouchControlsBuilder.h"

#include <cmath>
#include <memory>

#include "input/TouchLook.h"
#include "input/UIMobileJoystick.h"
#include "input/VRUIButton.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace sg {

namespace {

constexpr const char* kCircleSprite = "joystick-circle";
constexpr const char* kKnobSprite = "joystick-knob";
constexpr const char* kShootSprite = "joystick-shoot";
constexpr int kSpriteSize = 256;

// Draws a round sprite: `paint` gives the colour (straight alpha) at a point, in coordinates
// of −1…1 across the sprite, y up.
template <class Paint>
std::shared_ptr<Texture> Draw(Paint&& paint) {
    auto t = std::make_shared<Texture>(kSpriteSize, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float u = (float(x) + 0.5f) / kSpriteSize * 2.0f - 1.0f,
                        v = 1.0f - (float(y) + 0.5f) / kSpriteSize * 2.0f;
            const Vec4 c = glm::clamp(paint(u, v), Vec4(0.0f), Vec4(1.0f));
            t->SetPixel(x, y, uint8_t(c.r * 255.0f + 0.5f), uint8_t(c.g * 255.0f + 0.5f),
                        uint8_t(c.b * 255.0f + 0.5f), uint8_t(c.a * 255.0f + 0.5f));
        }
    t->MarkChanged();
    return t;
}

// Coverage of a band between radii `inner` and `outer`, smoothed over about one texel.
float Band(float r, float inner, float outer) {
    constexpr float kSoft = 2.5f / kSpriteSize;
    return MathUtil::Clamp01((r - inner) / kSoft + 0.5f) * MathUtil::Clamp01((outer - r) / kSoft + 0.5f);
}

// Coverage of a bar from `a` to `b` of half-width `w`.
float Bar(Vec2 p, Vec2 a, Vec2 b, float w) {
    const Vec2 ab = b - a;
    const float t = MathUtil::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    const float d = glm::length(p - (a + ab * t));
    return MathUtil::Clamp01((w - d) * kSpriteSize * 0.4f + 0.5f);
}

// Lays `top` (straight alpha) over `under`.
Vec4 Over(const Vec4& under, const Vec4& top) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) return Vec4(0.0f);
    return Vec4((Vec3(top) * top.a + Vec3(under) * under.a * (1.0f - top.a)) / a, a);
}

// The joystick's base: a faint disc inside a clear rim, with an arrowhead toward each side.
Vec4 Circle(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    Vec4 c(0.75f, 0.85f, 1.0f, 0.16f * Band(r, -1.0f, 0.94f));
    c = Over(c, Vec4(0.85f, 0.92f, 1.0f, 0.7f * Band(r, 0.88f, 0.97f)));
    const Vec2 p(u, v);
    for (Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        const Vec2 side(-dir.y, dir.x), tip = dir * 0.8f, back = dir * 0.7f;
        const float a =
            std::fmax(Bar(p, tip, back + side * 0.09f, 0.02f), Bar(p, tip, back - side * 0.09f, 0.02f));
        c = Over(c, Vec4(0.9f, 0.95f, 1.0f, 0.6f * a));
    }
    return c;
}

// The knob: a shaded, lit-from-above ball, smaller than its square so the base shows round it.
Vec4 Knob(float u, float v) {
    constexpr float kRadius = 0.62f;
    const float r = std::sqrt(u * u + v * v) / kRadius;
    const float light = MathUtil::Clamp01(0.8f + 0.3f * ((v - u * 0.4f) / kRadius) - 0.3f * r * r);
    const Vec3 shade = glm::mix(Vec3(0.16f, 0.32f, 0.62f), Vec3(0.75f, 0.9f, 1.0f), light);
    Vec4 c(shade, 0.82f * Band(r, -1.0f, 1.0f));
    c = Over(c, Vec4(1.0f, 1.0f, 1.0f, 0.85f * Band(r, 0.9f, 1.0f)));
    // A soft shadow round it lifts it off the base.
    c = Over(Vec4(0.0f, 0.02f, 0.08f, 0.25f * Band(r, 0.95f, 1.15f) * (1.15f - r) / 0.2f), c);
    return c;
}

// The shoot zone: a warm translucent disc with a rim and a gun sight, so it reads as "fire".
Vec4 Shoot(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    const Vec3 warm(1.0f, 0.42f, 0.3f), white(1.0f, 0.95f, 0.9f);
    Vec4 c(warm, 0.24f * Band(r, -1.0f, 0.94f));
    c = Over(c, Vec4(warm, 0.85f * Band(r, 0.88f, 0.97f)));
    c = Over(c, Vec4(white, 0.95f * Band(r, 0.40f, 0.47f)));
    const Vec2 p(u, v);
    float sight = 0.0f;
    for (Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
        sight = std::fmax(sight, Bar(p, dir * 0.2f, dir * 0.68f, 0.035f));
    sight = std::fmax(sight, Band(r, -1.0f, 0.08f));
    return Over(c, Vec4(white, 0.95f * sight));
}

void RegisterSprites() {
    // Made afresh with each play scene; the drawing is cheap next to the scene's meshes.
    Sprites::Register(kCircleSprite, Draw(Circle));
    Sprites::Register(kKnobSprite, Draw(Knob));
    Sprites::Register(kShootSprite, Draw(Shoot));
}

// Laid out by the joystick when it starts, in pixels from the lower-left corner. The controls
// read touches themselves, so clicks pass through to whatever lies below.
UiImageDesc ControlImage(const char* name, const char* sprite) {
    return {.name = name,
            .anchor = Anchor::BottomLeft,
            .size = {100, 100},
            .sprite = sprite,
            .raycastTarget = false};
}

}  // namespace

TouchControls BuildTouchControls(Scene& scene, const TouchControlsRefs& refs) {
    RegisterSprites();
    TouchControls out;
    UiBuilder ui(scene);
    // One canvas unit is one pixel: the joystick lays itself out in screen pixels.
    Canvas& canvas = ui.MakeCanvas("UIMobileJoystick", CanvasRenderMode::ScreenOverlay, 10);
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    Transform& root = canvas.transform();
    UIMobileJoystick& joystick = canvas.sceneObject().AddComponent<UIMobileJoystick>();
    joystick.imgJoystickCircle = &ui.AddImage(root, ControlImage("imgJoystickCircle", kCircleSprite));
    joystick.imgJoystickButton = &ui.AddImage(root, ControlImage("imgJoystickButton", kKnobSprite));
    joystick.imgJoystickShoot = &ui.AddImage(root, ControlImage("imgJoystickShoot", kShootSprite));
    out.joystick = &joystick;

    if (refs.lookPivot) out.touchLook = &refs.lookPivot->sceneObject().AddComponent<TouchLook>();

    VRUIButton& shoot = scene.CreateObject("VRUIButton").AddComponent<VRUIButton>();
    shoot.gazeReticlePointer = refs.gazeReticlePointer;
    out.shootZone = &shoot;
    return out;
}

}  // namespace sg
