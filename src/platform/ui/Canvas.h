#pragma once
// The root of a UI: how it is shown, how its units map to pixels, and its place in the draw
// order. Its widgets are the RectTransforms below it in the hierarchy.
//
// Canvas units: a layout is designed at the reference resolution; on screen canvases the
// scale factor maps it to the real screen. ScaleWithScreenSize expands by default: the canvas
// is the reference grown along one side to the screen's shape, never smaller than it, so a
// layout made at 1280×720 fits whole on a phone held either way. MatchWidthOrHeight blends
// width and height by `matchWidthOrHeight`, in log space, for a canvas that may be cut.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class World;

enum class CanvasRenderMode { ScreenOverlay, CameraPlane, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatch { Expand, MatchWidthOrHeight };

class Canvas : public Component {
public:
    // ---- Settings ------------------------------------------------------------------------
    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }  // higher draws later, on top
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    CanvasScreenMatch screenMatch() const { return screenMatch_; }
    void SetScreenMatch(CanvasScreenMatch m) { screenMatch_ = m; }
    float matchWidthOrHeight() const { return match_; }  // 0 width, 1 height
    void SetMatchWidthOrHeight(float m) { match_ = MathUtil::Clamp01(m); }
    float constantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float s) { constantScale_ = s > 0.0f ? s : 1.0f; }
    float planeDistance() const { return planeDistance_; }  // camera-plane: metres ahead of the camera
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    // Camera-plane: the share of the screen's width the canvas is laid out on, kept by the
    // engine: in stereo, what each eye's lens shows, so UI anchored to the canvas's edges stays
    // in view; 1 otherwise. Its middle and its scale stay as they are.
    float visibleWidth() const { return visibleWidth_; }
    void SetVisibleWidth(float fraction) { visibleWidth_ = MathUtil::Clamp01(fraction); }
    // Larger text for readers who need it (1 to 2): each text under the canvas grows by this as
    // far as its rectangle has room, so a layout never overlaps or clips; at 1, as authored.
    float textScale() const { return textScale_; }
    void SetTextScale(float s) { textScale_ = MathUtil::Clamp(s, 1.0f, 2.0f); }

    // ---- Layout --------------------------------------------------------------------------
    bool isScreenSpace() const { return renderMode_ != CanvasRenderMode::WorldSpace; }
    float scaleFactor() const;  // canvas units → screen pixels (1 in world space)
    Vec2 size() const;          // canvas units: the screen scaled, or its RectTransform's size in world space
    // World space: a point of the canvas (units, from its lower-left corner) in the world, and back.
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(const Vec3& worldPoint) const;
    bool isRootCanvas() const;  // no Canvas above it

    // ---- Draw order ----------------------------------------------------------------------
    // Active root canvases, back to front: world space, camera plane, overlay; then sorting
    // order; then scene order. Costs the number of live canvases, not of objects.
    static void CollectCanvases(const World& world, std::vector<Canvas*>& out);
    uint64_t creationOrder() const { return creationOrder_; }
    // Active, enabled components of type T under this canvas in draw order (parents before
    // children, siblings in order): Graphic for drawing, Button for navigation. Appends.
    template <class T>
    void CollectInDrawOrder(std::vector<T*>& out) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t creationOrder_ = 0;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenOverlay;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    CanvasScreenMatch screenMatch_ = CanvasScreenMatch::Expand;
    Vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    float planeDistance_ = 1.0f;
    float visibleWidth_ = 1.0f;
    float textScale_ = 1.0f;
    int sortingOrder_ = 0;
};

namespace detail {
template <class G>
void CollectInDrawOrder(const Transform& t, std::vector<G*>& out);
}

template <class T>
void Canvas::CollectInDrawOrder(std::vector<T*>& out) const {
    detail::CollectInDrawOrder<T>(transform(), out);
}

template <class G>
void detail::CollectInDrawOrder(const Transform& t, std::vector<G*>& out) {
    const SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<G*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : t.children()) CollectInDrawOrder<G>(*child, out);
}

}  // namespace sg
