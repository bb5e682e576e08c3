#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace sg {

float Canvas::scaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    const Application& app = Application::Get();
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    const float byWidth = float(app.screenWidth()) / referenceResolution_.x;
    const float byHeight = float(app.screenHeight()) / referenceResolution_.y;
    if (screenMatch_ == CanvasScreenMatch::Expand) return std::min(byWidth, byHeight);
    const float logW = std::log2(byWidth), logH = std::log2(byHeight);
    return std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::size() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : referenceResolution_;
    }
    const Application& app = Application::Get();
    const float width = renderMode_ == CanvasRenderMode::CameraPlane ? visibleWidth_ : 1.0f;
    return Vec2(float(app.screenWidth()) * width, float(app.screenHeight())) / scaleFactor();
}

namespace {
Vec2 PivotOf(const Canvas& c) {
    const RectTransform* rt = c.GetComponent<RectTransform>();
    return rt ? rt->pivot() : Vec2(0.5f);
}
}  // namespace

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
    Vec2 local = canvasPoint - size() * PivotOf(*this);
    return transform().TransformPoint(Vec3(local, 0.0f));
}

Vec2 Canvas::WorldToCanvas(const Vec3& worldPoint) const {
    Vec3 local = transform().InverseTransformPoint(worldPoint);
    return Vec2(local.x, local.y) + size() * PivotOf(*this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

namespace {
int ModeRank(CanvasRenderMode m) {
    switch (m) {
        case CanvasRenderMode::WorldSpace:
            return 0;
        case CanvasRenderMode::CameraPlane:
            return 1;
        case CanvasRenderMode::ScreenOverlay:
            return 2;
    }
    return 0;
}
// Scene order: the open scenes' objects in creation order, then those that survive loads.
bool SceneOrderBefore(const Canvas& a, const Canvas& b) {
    const bool sa = a.sceneObject().survivesSceneLoads(), sb = b.sceneObject().survivesSceneLoads();
    if (sa != sb) return sb;
    return a.creationOrder() < b.creationOrder();
}
bool DrawsBefore(const Canvas& a, const Canvas& b) {
    if (ModeRank(a.renderMode()) != ModeRank(b.renderMode()))
        return ModeRank(a.renderMode()) < ModeRank(b.renderMode());
    if (a.sortingOrder() != b.sortingOrder()) return a.sortingOrder() < b.sortingOrder();
    return SceneOrderBefore(a, b);
}

// The live canvases of every world, so collecting them never walks the scene's objects (a
// field of 10 000 asteroids has no canvas to offer).
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}
uint64_t gNextCreationOrder = 0;
size_t gCanvases = 0;  // made and not yet destroyed
}  // namespace

// Room for every canvas at creation (a scene's build), so one that first shows in play (the
// game-over panel) allocates neither here nor in the lists drawing and hit-testing collect.
void Canvas::OnCreate() {
    creationOrder_ = ++gNextCreationOrder;
    LiveCanvases().reserve(++gCanvases);
}

void Canvas::OnDestroy() {
    if (gCanvases > 0) --gCanvases;
}

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

void Canvas::OnDisable() {
    auto& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i] == this) {
            live.erase(live.begin() + long(i));
            break;
        }
}

void Canvas::CollectCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    out.reserve(LiveCanvases().capacity());
    for (Canvas* c : LiveCanvases()) {
        const SceneObject& o = c->sceneObject();
        if (&o.world() == &world && !o.isMarkedForDestroy() && c->isRootCanvas()) out.push_back(c);
    }
    // Insertion sort: allocation-free, and there are only a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(*c, *out[j - 1])) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

}  // namespace sg
