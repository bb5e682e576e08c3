#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/xr/XR.h"

namespace sg {

namespace {

// Above every canvas a scene makes; the full-screen ad above the banner.
constexpr int kBannerSortingOrder = 900;
constexpr int kFullScreenSortingOrder = 1000;

const Vec4 kInk(0.13f, 0.14f, 0.17f, 1.0f);
const Vec4 kMutedInk(0.42f, 0.44f, 0.5f, 1.0f);
// Used as the fill of the banner's badge and as the text colour of the full-screen kind label.
const Vec4 kAdBadge(0.98f, 0.77f, 0.18f, 1.0f);
const Vec4 kInstall(0.10f, 0.56f, 0.32f, 1.0f);

// In a viewer. The page, 1.5 m by 0.86 m at 2.2 m, spans 39° by 22°: inside the lenses' view
// with room around it, its close control 18° right of and 10° above its middle, a short turn
// of the head. The banner, 1 m wide at the same distance, sits 18° below the line of sight,
// where eyes rest more easily than above, clear of the page and of a loading screen's title
// and bar.
// Both follow a head that turns more than 45° away, as the game-over panel does.
constexpr Vec2 kPageUnits{1280.0f, 720.0f};
constexpr float kPageMetresPerUnit = 0.0012f;
constexpr Vec2 kBannerUnits{640.0f, 100.0f};
constexpr float kBannerMetresPerUnit = 0.0016f;
constexpr float kPanelDistance = 2.2f;
constexpr float kBannerRaise = -18.0f;  // degrees above the line of sight
constexpr float kFollowAngle = 45.0f;
constexpr float kCloseBadgeUnits = 76.0f;

using Box = UiRect;

// The overlay's few shapes, over the UI builder; made at run time, kept across scene loads.
class Maker {
public:
    explicit Maker(World& world) : ui_(world) {}

    // Returns the canvas's object, not the canvas: callers parent their shapes to it and later
    // switch the whole tree with SetActive.
    SceneObject& Root(const char* name, int sortingOrder) {
        SceneObject& o = ui_.MakeCanvas(name, CanvasRenderMode::ScreenOverlay, sortingOrder).sceneObject();
        o.SurviveSceneLoads();
        return o;
    }
    SceneObject& Rect(const char* name, SceneObject& parent, const Box& b) {
        return ui_.MakeRect(name, parent.transform(), b).sceneObject();
    }
    Image& Fill(const char* name, SceneObject& parent, const Box& b, const Vec4& color) {
        return ui_.MakeImage(name, parent.transform(), b, color);
    }
    Text& Label(const char* name, SceneObject& parent, const Box& b, const char* text, int size,
                const Vec4& color, TextAnchor align = TextAnchor::MiddleLeft) {
        return ui_.MakeText(name, parent.transform(), b, text, size, color, align);
    }
    SceneObject& Disc(const char* name, SceneObject& parent, const Box& b, const Vec4& color) {
        Image& disc = Fill(name, parent, b, color);
        disc.SetSprite("circle");
        // Discs are decoration. The close badge lies over the AdClose hit area, and a press there
        // has to reach that area, which holds the Button.
        disc.SetRaycastTarget(false);
        return disc.sceneObject();
    }

private:
    UiBuilder ui_;
};

// Fills the parent, less inset on each side. The size is relative to the parent's, hence the
// factor of two: Stretch(4) in an 84 by 84 parent gives -8 on each axis, so 76 by 76.
Box Stretch(float inset = 0.0f) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}}; }

// Where a rotation looks, about the vertical, in degrees.
float YawOf(const Quat& rotation) {
    const Vec3 f = rotation * Vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(f.x, f.z) * 57.29578f;
}
float YawOf(const Transform& head) { return YawOf(head.rotation()); }

// Where a camera is about to be when tracking takes it: the head pose, in its parent's space.
void TrackedPose(const Camera& camera, Vec3& position, Quat& rotation) {
    const Transform* parent = camera.transform().parent();
    position = parent ? parent->position() : Vec3(0.0f);
    rotation = (parent ? parent->rotation() : Quat(1, 0, 0, 0)) * XR::Get().headRotation();
}

bool TurnedAway(float placedYaw, float yaw) {
    const float d = std::fmod(std::fabs(yaw - placedYaw), 360.0f);
    return std::min(d, 360.0f - d) > kFollowAngle;
}

// A root canvas as a panel in the world: `distance` ahead of the head along its yaw, raised by
// `raise` degrees, upright and turned to face it.
void ToWorld(Canvas& canvas, Vec2 units, float metresPerUnit, const Vec3& eye, float yaw, float raise,
             float distance) {
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    if (auto* rect = canvas.sceneObject().GetComponent<RectTransform>()) rect->SetSizeDelta(units);
    const Quat facing = MathUtil::Euler({-raise, yaw, 0.0f});
    Transform& t = canvas.transform();
    t.SetLocalScale(Vec3(metresPerUnit));
    t.SetRotation(facing);
    t.SetPosition(eye + facing * Vec3(0.0f, 0.0f, distance));
}

void ToScreen(Canvas& canvas) {
    canvas.SetRenderMode(CanvasRenderMode::ScreenOverlay);
    Transform& t = canvas.transform();
    t.SetLocalScale(Vec3(1.0f));
    t.SetLocalRotation(Quat(1, 0, 0, 0));
    t.SetLocalPosition(Vec3(0.0f));
}

Canvas* CanvasOf(SceneObject* root) { return root ? root->GetComponent<Canvas>() : nullptr; }

}  // namespace

void AdOverlay::SetViewer(bool inViewer, float dwellSeconds) {
    viewer_ = inViewer;
    dwellSeconds_ = std::max(dwellSeconds, 0.1f);
}

float AdOverlay::closeDwell() const {
    return borrowed_.active ? std::min(1.0f, dwell_ / dwellSeconds_) : 0.0f;
}

AdOverlay::~AdOverlay() {
    // The objects may outlive us in their world; their close control must not call back.
    if (Button* b = close_.get()) b->SetOnClick(nullptr);
}

// Reads the page root's own flag, the one ShowFullScreen and HideFullScreen set; false as long as
// no page has been built.
bool AdOverlay::fullScreenShowing() const {
    SceneObject* o = fullScreen_.get();
    return o && o->activeSelf();
}

void AdOverlay::ShowBanner(bool visible) {
    SceneObject* o = visible ? Banner() : banner_.get();
    if (!o) return;
    if (visible) PlaceBanner(viewer_ && XR::Get().enabled());  // placed before it is first drawn
    o->SetActive(visible);
}

void AdOverlay::ShowFullScreen(AdKind kind) {
    SceneObject* o = FullScreen();
    if (!o) return;
    const bool rewarded = kind == AdKind::rewarded || kind == AdKind::rewardedInterstitial;
    if (Text* t = kindLabel_.get()) t->SetText(rewarded ? "Rewarded test ad" : "Test ad");
    if (Text* t = headline_.get())
        t->SetText(rewarded ? "<b>Watch to earn a reward</b>" : "<b>NEBULA DRIFT</b>");
    if (Text* t = tagline_.get())
        t->SetText(rewarded ? "Close the ad when it ends to collect" : "Race through the rings of Saturn");
    if (viewer_ && !borrowed_.active) EnterViewer();
    if (RectTransform* dot = gazeDot_.get()) dot->sceneObject().SetActive(false);
    o->SetActive(true);
}

void AdOverlay::HideFullScreen() {
    if (SceneObject* o = fullScreen_.get()) o->SetActive(false);
    if (borrowed_.active) LeaveViewer();
}

// ---- In a viewer --------------------------------------------------------------------------------

void AdOverlay::EnterViewer() {
    Canvas* page = CanvasOf(fullScreen_.get());
    Camera* camera = Camera::main();
    if (!page || !camera) return;  // no head to place it before: the flat page it is
    Borrowed& b = borrowed_;
    b.active = true;
    b.xrWasOn = XR::Get().enabled();
    XR::Get().SetEnabled(true);
    b.camera = camera;
    b.cameraWasTracked = camera->tracked;
    b.cameraPosition = camera->transform().localPosition();
    b.cameraRotation = camera->transform().localRotation();
    camera->tracked = true;
    // The flat UI beneath would be drawn across both lenses over the page; it waits unseen.
    Canvas::CollectCanvases(World::Current(), canvases_);
    for (Canvas* c : canvases_) {
        if (c == page || c == CanvasOf(banner_.get()) || c->renderMode() != CanvasRenderMode::ScreenOverlay)
            continue;
        c->SetEnabled(false);
        b.hidden.push_back(c);
    }
    dwell_ = 0.0f;
    // Before the head, as the camera will be once it follows the head: in this frame's picture.
    Vec3 eye;
    Quat look;
    TrackedPose(*camera, eye, look);
    pageYaw_ = YawOf(look);
    ToWorld(*page, kPageUnits, kPageMetresPerUnit, eye, pageYaw_, 0.0f, kPanelDistance);
}

void AdOverlay::LeaveViewer() {
    Borrowed& b = borrowed_;
    b.active = false;
    XR::Get().SetEnabled(b.xrWasOn);
    if (Camera* camera = b.camera.get()) {
        camera->tracked = b.cameraWasTracked;
        camera->transform().SetLocalPosition(b.cameraPosition);
        camera->transform().SetLocalRotation(b.cameraRotation);
    }
    for (const Ref<Canvas>& c : b.hidden)
        if (Canvas* canvas = c.get()) canvas->SetEnabled(true);
    b.hidden.clear();
    b.camera = nullptr;
    if (Canvas* page = CanvasOf(fullScreen_.get())) ToScreen(*page);
    if (RectTransform* dot = gazeDot_.get()) dot->sceneObject().SetActive(false);
    if (RectTransform* fill = closeFill_.get()) fill->SetSizeDelta(Vec2(0.0f));
    dwell_ = 0.0f;
}

void AdOverlay::PlaceBanner(bool inWorld) {
    Canvas* strip = CanvasOf(banner_.get());
    if (!strip) return;
    Camera* camera = Camera::main();
    if (inWorld && camera) {
        bannerYaw_ = YawOf(camera->transform());
        ToWorld(*strip, kBannerUnits, kBannerMetresPerUnit, camera->transform().position(), bannerYaw_,
                kBannerRaise, kPanelDistance);
        bannerInWorld_ = true;
    } else {
        ToScreen(*strip);
        bannerInWorld_ = false;
    }
}

bool AdOverlay::FollowHead(bool trigger, float unscaledDelta) {
    if (SceneObject* strip = banner_.get(); strip && strip->activeSelf()) {
        const bool inWorld = viewer_ && XR::Get().enabled();
        Camera* camera = Camera::main();
        if (inWorld != bannerInWorld_ ||
            (inWorld && camera && TurnedAway(bannerYaw_, YawOf(camera->transform()))))
            PlaceBanner(inWorld);
    }
    if (!borrowed_.active) return false;
    XR::Get().SetEnabled(true);  // for as long as the page shows, whatever a scene asks
    return FollowGaze(trigger, unscaledDelta);
}

bool AdOverlay::FollowGaze(bool trigger, float unscaledDelta) {
    Canvas* page = CanvasOf(fullScreen_.get());
    Camera* camera = borrowed_.camera.get();
    Button* close = close_.get();
    if (!page || !camera || !close) return false;
    const Transform& head = camera->transform();
    const float yaw = YawOf(head);
    if (TurnedAway(pageYaw_, yaw)) {
        pageYaw_ = yaw;
        ToWorld(*page, kPageUnits, kPageMetresPerUnit, head.position(), pageYaw_, 0.0f, kPanelDistance);
    }
    // The gaze ray against the page's plane, in the page's units.
    const Vec3 normal = page->transform().forward(), eye = head.position(), look = head.forward();
    const float towards = glm::dot(look, normal);
    bool onPage = false, onClose = false;
    Vec2 at(0.0f);
    if (towards > 1e-4f) {
        const float along = glm::dot(page->transform().position() - eye, normal) / towards;
        at = page->WorldToCanvas(eye + look * along);
        onPage = along > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= kPageUnits.x && at.y <= kPageUnits.y;
        const RectTransform* closeRect = close->sceneObject().GetComponent<RectTransform>();
        onClose = onPage && closeRect && closeRect->rect().Contains(at);
    }
    if (RectTransform* dot = gazeDot_.get()) {
        dot->sceneObject().SetActive(onPage);
        dot->SetAnchoredPosition(at);
    }
    dwell_ = onClose ? dwell_ + unscaledDelta : 0.0f;
    if (RectTransform* fill = closeFill_.get()) fill->SetSizeDelta(Vec2(kCloseBadgeUnits * closeDwell()));
    return onClose && (trigger || dwell_ >= dwellSeconds_);
}

SceneObject* AdOverlay::Banner() {
    // Whenever the Ref yields no object, the strip is built anew and remembered again.
    if (SceneObject* o = banner_.get()) return o;
    if (!World::HasCurrent()) return nullptr;
    Maker m(World::Current());
    SceneObject& root = m.Root("AdBannerCanvas", kBannerSortingOrder);
    // A standard 320×50 banner at phone density, centred along the top edge.
    Image& strip = m.Fill("AdBanner", root, {{0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 100}, {0.5f, 1}},
                          Vec4(0.97f, 0.97f, 0.98f, 1.0f));
    SceneObject& s = strip.sceneObject();
    s.AddComponent<Panel>();
    m.Fill("AdBannerEdge", s, {{0, 0}, {1, 0}, {0, 0}, {0, 3}, {0.5f, 0}}, Vec4(0.82f, 0.84f, 0.88f, 1.0f));
    m.Fill("AdBannerIcon", s, {{0, 0.5f}, {0, 0.5f}, {14, 0}, {72, 72}, {0, 0.5f}},
           Vec4(0.30f, 0.14f, 0.55f, 1.0f));
    // Centred on the icon: the icon spans 14 to 86 from the left edge and the disc 32 to 68, both
    // around 50.
    m.Disc("AdBannerIconPlanet", s, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {36, 36}, {0, 0.5f}},
           Vec4(0.96f, 0.62f, 0.28f, 1.0f));
    m.Fill("AdBannerBadge", s, {{0, 1}, {0, 1}, {0, 0}, {34, 22}, {0, 1}}, kAdBadge);
    m.Label("AdBannerBadgeText", s, {{0, 1}, {0, 1}, {0, 0}, {34, 22}, {0, 1}}, "<b>Ad</b>", 15, kInk,
            TextAnchor::MiddleCenter);
    // The negative width is taken off the strip's: 640 - 250 leaves 390, so the text runs from 100
    // to 490. The install box starts at 640 - 16 - 128 = 496; widening either one makes them
    // overlap.
    m.Label("AdBannerTitle", s, {{0, 0.5f}, {1, 0.5f}, {100, 16}, {-250, 40}, {0, 0.5f}},
            "<b>Nebula Drift</b>", 28, kInk);
    m.Label("AdBannerText", s, {{0, 0.5f}, {1, 0.5f}, {100, -20}, {-250, 30}, {0, 0.5f}},
            "Free space racer  \xC2\xB7  rated 4.6", 19, kMutedInk);
    // Only painted. The one Button component in this overlay goes on AdClose, so a press here
    // triggers nothing.
    Image& cta =
        m.Fill("AdBannerInstall", s, {{1, 0.5f}, {1, 0.5f}, {-16, 0}, {128, 52}, {1, 0.5f}}, kInstall);
    m.Label("AdBannerInstallText", cta.sceneObject(), Stretch(), "<b>INSTALL</b>", 21, Vec4(1.0f),
            TextAnchor::MiddleCenter);
    // Built hidden; ShowBanner decides when it appears.
    root.SetActive(false);
    banner_ = &root;
    return &root;
}

SceneObject* AdOverlay::FullScreen() {
    if (SceneObject* o = fullScreen_.get()) return o;
    if (!World::HasCurrent()) return nullptr;
    Maker m(World::Current());
    SceneObject& root = m.Root("AdInterstitialCanvas", kFullScreenSortingOrder);
    // Opaque and a raycast target over the whole screen: nothing below can be pressed.
    Image& back = m.Fill("AdInterstitial", root, Stretch(), Vec4(0.035f, 0.03f, 0.07f, 1.0f));
    SceneObject& page = back.sceneObject();
    page.AddComponent<Panel>();

    // The creative: a night-sky poster with a ringed planet made of a few flat shapes.
    SceneObject& hero =
        m.Fill("AdCreative", page, {{0, 0.3f}, {1, 1}, {0, 0}, {0, 0}}, Vec4(0.16f, 0.07f, 0.30f, 1.0f))
            .sceneObject();
    m.Fill("AdCreativeGlow", hero, {{0, 0}, {1, 0.45f}, {0, 0}, {0, 0}, {0.5f, 0}},
           Vec4(0.30f, 0.10f, 0.38f, 1.0f));
    m.Fill("AdCreativeHorizon", hero, {{0, 0}, {1, 0}, {0, 0}, {0, 6}, {0.5f, 0}},
           Vec4(0.98f, 0.55f, 0.22f, 1.0f));
    m.Disc("AdPlanetRingBack", hero, {{0.78f, 0.55f}, {0.78f, 0.55f}, {0, 0}, {360, 64}},
           Vec4(1.0f, 0.86f, 0.6f, 0.5f));
    m.Disc("AdPlanet", hero, {{0.78f, 0.55f}, {0.78f, 0.55f}, {0, 0}, {190, 190}},
           Vec4(0.96f, 0.62f, 0.28f, 1.0f));
    // The night side: a smaller disc kept inside the planet's edge.
    m.Disc("AdPlanetShade", hero, {{0.78f, 0.55f}, {0.78f, 0.55f}, {18, -12}, {150, 150}},
           Vec4(0.85f, 0.45f, 0.2f, 1.0f));
    m.Fill("AdPlanetRing", hero, {{0.78f, 0.55f}, {0.78f, 0.55f}, {0, -6}, {340, 10}},
           Vec4(1.0f, 0.9f, 0.7f, 0.9f));
    for (int i = 0; i < 14; ++i) {
        // A fixed scatter of stars: the same picture on every run.
        const float x = 0.05f + 0.067f * float(i), y = 0.2f + 0.7f * float((i * 37) % 11) / 10.0f;
        m.Fill("AdStar", hero, {{x, y}, {x, y}, {0, 0}, {4 + float(i % 3) * 2, 4 + float(i % 3) * 2}},
               Vec4(1.0f, 1.0f, 1.0f, 0.7f + 0.1f * float(i % 3)));
    }
    kindLabel_ = &m.Label("AdKindLabel", hero, {{0, 1}, {0, 1}, {28, -28}, {400, 36}, {0, 1}}, "Test ad", 22,
                          kAdBadge);
    headline_ = &m.Label("AdHeadline", hero, {{0, 0.5f}, {0.7f, 0.5f}, {60, 40}, {-60, 110}, {0, 0.5f}},
                         "<b>NEBULA DRIFT</b>", 76, Vec4(1.0f));
    tagline_ = &m.Label("AdTagline", hero, {{0, 0.5f}, {0.7f, 0.5f}, {62, -40}, {-60, 50}, {0, 0.5f}},
                        "Race through the rings of Saturn", 32, Vec4(0.86f, 0.82f, 0.95f, 1.0f));

    // The store row under it: icon, name, rating and the call to action.
    SceneObject& row = m.Rect("AdStoreRow", page, {{0, 0}, {1, 0.3f}, {0, 0}, {0, 0}});
    m.Fill("AdIcon", row, {{0, 0.5f}, {0, 0.5f}, {60, 0}, {120, 120}, {0, 0.5f}},
           Vec4(0.30f, 0.14f, 0.55f, 1.0f));
    m.Disc("AdIconPlanet", row, {{0, 0.5f}, {0, 0.5f}, {90, 0}, {60, 60}, {0, 0.5f}},
           Vec4(0.96f, 0.62f, 0.28f, 1.0f));
    m.Label("AdAppName", row, {{0, 0.5f}, {1, 0.5f}, {210, 24}, {-560, 50}, {0, 0.5f}}, "<b>Nebula Drift</b>",
            38, Vec4(1.0f));
    m.Label("AdAppRating", row, {{0, 0.5f}, {1, 0.5f}, {210, -26}, {-560, 40}, {0, 0.5f}},
            "Rated 4.6 of 5  \xC2\xB7  Free", 26, Vec4(0.98f, 0.8f, 0.35f, 1.0f));
    Image& install =
        m.Fill("AdInstall", row, {{1, 0.5f}, {1, 0.5f}, {-60, 0}, {260, 84}, {1, 0.5f}}, kInstall);
    m.Label("AdInstallText", install.sceneObject(), Stretch(), "<b>INSTALL</b>", 32, Vec4(1.0f),
            TextAnchor::MiddleCenter);

    // The close control, top right, big enough for a thumb.
    // A transparent hit area a little larger than the round badge it shows.
    Image& closeLook = m.Fill("AdClose", page, {{1, 1}, {1, 1}, {-16, -16}, {84, 84}, {1, 1}}, Vec4(0.0f));
    m.Disc("AdCloseBadge", closeLook.sceneObject(), Stretch(4.0f), Vec4(0.0f, 0.0f, 0.0f, 0.6f));
    Button& close = closeLook.sceneObject().AddComponent<Button>();
    close.SetOnClick([this] {
        if (onClose_) onClose_();
    });
    // In a viewer, a disc that fills the badge as the gaze rests on it.
    closeFill_ = m.Disc("AdCloseDwell", closeLook.sceneObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                        Vec4(0.45f, 0.85f, 1.0f, 0.9f))
                     .GetComponent<RectTransform>();
    m.Label("AdCloseLabel", closeLook.sceneObject(), Stretch(), "\xC3\x97", 52, Vec4(1.0f),
            TextAnchor::MiddleCenter);
    close_ = &close;
    // In a viewer, where the gaze rests on the page; drawn over everything on it.
    SceneObject& dot = m.Disc("AdGaze", page, {{0, 0}, {0, 0}, {0, 0}, {18, 18}, {0.5f, 0.5f}},
                              Vec4(1.0f, 1.0f, 1.0f, 0.85f));
    gazeDot_ = dot.GetComponent<RectTransform>();
    dot.SetActive(false);

    root.SetActive(false);
    fullScreen_ = &root;
    return &root;
}

}  // namespace sg
