/*
 * Turns the main camera's line of sight into enter, hover and exit calls on one registered
 * pointer. Process casts once a frame, compares the object hit with the one kept from the frame
 * before and picks the hook to call. Cast asks the physics world first, then lets a canvas widget
 * take over only where it is strictly nearer. The gaze is held in hovering_, current_ and hit_
 * together, so code that ends a gaze must clear all three.
 */
#include "platform/vr/GazeInputModule.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace sg {

namespace {
GazeInputModule* gModule = nullptr;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where a ray meets a canvas, in canvas units (origin at its lower-left), and how far along.
// A camera-plane canvas hangs at its plane distance in front of `eye`, spanning the view's
// height, as the UI painter draws it.
bool CanvasPoint(const Canvas& canvas, const Camera& eye, const Vec3& origin, const Vec3& dir, Vec2& point,
                 float& distance, Vec3& normal) {
    const Vec2 size = canvas.size();
    if (canvas.renderMode() == CanvasRenderMode::CameraPlane) {
        const Quat rot = eye.transform().rotation();
        // In the eye's own frame the canvas is the plane z = d, so the meeting point takes one
        // division; a ray from the eye itself has no offset and meets it at d / local.z.
        const Vec3 local = glm::inverse(rot) * dir;
        const float d = canvas.planeDistance();
        if (local.z <= 1e-6f || d <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return false;
        const Vec3 eyeOffset = glm::inverse(rot) * (origin - eye.transform().position());
        distance = (d - eyeOffset.z) / local.z;
        if (distance < 0.0f) return false;
        const Vec3 at = eyeOffset + local * distance;
        // The view's height at distance d: about 1.155 for d = 1 and a 60 degree field of view.
        // The width follows the canvas's proportions.
        const float worldH = 2.0f * d * std::tan(0.5f * eye.fieldOfView() * MathUtil::kDeg2Rad);
        const float worldW = worldH * size.x / size.y;
        // The view's centre (at.x = 0) lands on half the canvas width, and -worldW / 2 lands on 0.
        point = Vec2((at.x / worldW + 0.5f) * size.x, (at.y / worldH + 0.5f) * size.y);
        normal = rot * Vec3(0, 0, -1);
        return true;
    }
    const Vec3 o = canvas.CanvasToWorld(Vec2(0.0f));
    Vec3 n =
        glm::cross(canvas.CanvasToWorld(Vec2(1.0f, 0.0f)) - o, canvas.CanvasToWorld(Vec2(0.0f, 1.0f)) - o);
    const float len = glm::length(n);
    // A canvas scaled flat has no normal; the negated test turns away NaN as well.
    if (!(len > 0.0f)) return false;
    n /= len;
    const float denom = glm::dot(n, dir);
    if (std::fabs(denom) < 1e-6f) return false;  // edge on
    distance = glm::dot(n, o - origin) / denom;
    if (!(distance >= 0.0f)) return false;
    point = canvas.WorldToCanvas(origin + dir * distance);
    // Turned against the ray, so a canvas seen from behind also reports a normal facing the
    // viewer.
    normal = denom < 0.0f ? n : -n;
    return true;
}
}  // namespace

GazeInputModule::GazeInputModule() { canvases_.reserve(16); }

GazeInputModule& GazeInputModule::Get() {
    // A pointer that registers while nothing is installed stays with this instance; a later
    // Install does not carry it over.
    static GazeInputModule idle;
    return gModule ? *gModule : idle;
}

void GazeInputModule::Install(GazeInputModule* module) { gModule = module; }

// ---- Pointers ---------------------------------------------------------------------------------

void GazeInputModule::Register(BasePointer& pointer) {
    // Registering the driven pointer again leaves its gaze alone; for a new pointer, the old one's
    // gaze ends first.
    if (pointer_.get() == &pointer) return;
    Leave();
    pointer_ = &pointer;
}

void GazeInputModule::Unregister(BasePointer& pointer) {
    // A pointer that was already replaced can be disabled without disturbing its successor.
    if (pointer_.get() != &pointer) return;
    Leave();
    pointer_.Reset();
}

BasePointer* GazeInputModule::pointer() const { return pointer_.get(); }
SceneObject* GazeInputModule::currentObject() const { return hit_ ? current_.get() : nullptr; }

// Ends the gaze on the current object: the pointer hears the exit while it can.
void GazeInputModule::Leave() {
    BasePointer* p = pointer_.get();
    if (hovering_ && p && p->isActiveAndEnabled()) p->OnPointerExit(current_.get());
    hovering_ = false;
    current_.Reset();
    hit_.reset();
}

// ---- Casting ----------------------------------------------------------------------------------

std::optional<PointerRaycastResult> GazeInputModule::Cast(const Camera& eye, float maxDistance,
                                                          bool& interactive) {
    interactive = false;
    const Vec3 origin = eye.transform().position();
    const Vec3 dir = eye.transform().forward();
    if (!Finite(origin) || !Finite(dir) || !(maxDistance > 0.0f)) return std::nullopt;

    std::optional<PointerRaycastResult> best;
    const uint32_t mask = eye.cullingMask & raycastMask;
    // While the gaze rests on something, the pointer's exit radius keeps it there when the ray
    // slips just past an edge.
    float enterRadius = 0.0f, exitRadius = 0.0f;
    if (const BasePointer* p = pointer_.get()) p->GetPointerRadius(enterRadius, exitRadius);
    // With an enter radius of 0 and an exit radius of 0.1, a thin ray finds an object and a 0.1
    // thick one holds it. Only the physics cast is widened; canvases are tested with the bare ray.
    const float radius = hovering_ ? exitRadius : enterRadius;
    if (auto hit = Physics::Get().Cast(origin, dir, maxDistance, mask, radius > 0.0f ? radius : 0.0f)) {
        best = PointerRaycastResult{&hit->collider->sceneObject(), hit->point, hit->normal, hit->distance};
    }
    if (!World::HasCurrent()) return best;
    const EventSystem& events = EventSystem::Get();
    Canvas::CollectCanvases(World::Current(), canvases_);
    // Front to back, so of two canvases at one distance the one drawn on top wins.
    for (size_t i = canvases_.size(); i-- > 0;) {
        const Canvas& canvas = *canvases_[i];
        if (canvas.renderMode() == CanvasRenderMode::ScreenOverlay) continue;
        if (!(mask & (1u << uint32_t(canvas.sceneObject().layer())))) continue;
        Vec2 point;
        float distance;
        Vec3 normal;
        if (!CanvasPoint(canvas, eye, origin, dir, point, distance, normal)) continue;
        // On equal distances the earlier find stays: a collider over a canvas, and a front canvas
        // over one behind it.
        if (distance > maxDistance || (best && distance >= best->distance)) continue;
        SceneObject* widget = events.RaycastAtCanvasPoint(canvas, point);
        // A canvas with no widget at this point does not block what lies behind it.
        if (!widget) continue;
        best = PointerRaycastResult{widget, origin + dir * distance, normal, distance};
    }
    if (best) interactive = events.ButtonFor(best->object) != nullptr;
    return best;
}

void GazeInputModule::Process() {
    BasePointer* p = pointer_.get();
    if (!p || !p->isActiveAndEnabled()) {
        if (!p) pointer_.Reset();
        // The gaze is dropped without an exit call, so a pointer that comes back gets a fresh
        // enter, even on the same object.
        hovering_ = false;
        current_.Reset();
        hit_.reset();
        return;
    }
    bool interactive = false;
    std::optional<PointerRaycastResult> hit;
    if (const Camera* eye = Camera::main()) hit = Cast(*eye, p->MaxPointerDistance(), interactive);
    SceneObject* now = hit ? hit->object : nullptr;
    if (hovering_ && now && now == current_.get()) {
        hit_ = hit;
        p->OnPointerHover(*hit, interactive);
        return;
    }
    // Going from object A straight to B gives exit(A) and enter(B) in one frame; hover starts with
    // the next.
    if (hovering_) p->OnPointerExit(current_.get());
    hovering_ = false;
    current_.Reset();
    hit_ = hit;
    // The exit hook may have switched the pointer off.
    if (!now || !p->isActiveAndEnabled()) return;
    // Set before the hook runs, so currentObject() already answers with the new object inside
    // OnPointerEnter.
    current_ = now;
    hovering_ = true;
    p->OnPointerEnter(*hit, interactive);
}

bool GazeInputModule::SendPointerClick(SceneObject& target) {
    Button* b = target.GetComponent<Button>();
    return b && EventSystem::Get().Press(*b) == EventSystem::ClickResult::Clicked;
}

}  // namespace sg
