/*
 * Resolves a widget's anchors, pivot and offsets into a rectangle, in canvas units or screen
 * pixels. Nothing is cached: rect() and ParentRect() call each other up the hierarchy until a root
 * canvas or the screen gives a fixed size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/app/Application.h"
#include "platform/ui/Canvas.h"

namespace sg {

void RectTransform::Stretch(float inset) {
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    anchoredPosition_ = Vec2(0.0f);
    sizeDelta_ = Vec2(-2.0f * inset);
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    return root;
}

float RectTransform::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        // Ancestors without a RectTransform or root canvas are passed over, so plain grouping
        // objects don't affect layout.
        if (const RectTransform* rt = o.GetComponent<RectTransform>()) return rt->rect();
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas())
            return Rect(Vec2(0.0f), c->size());
    }
    // Outside any canvas: the screen itself, one unit a pixel.
    const Application& app = Application::Get();
    return Rect(0.0f, 0.0f, float(app.screenWidth()), float(app.screenHeight()));
}

// With a 1280 by 720 parent, pivot 0.5 and Stretch(10), the anchors span the parent, size is 1260
// by 700 and pivotAt is (640, 360), so the corner lands at (10, 10).
Rect RectTransform::rect() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return Rect(Vec2(0.0f), c->size());
    Rect parent = ParentRect();
    Vec2 lo = parent.min() + anchorMin_ * parent.size();
    Vec2 hi = parent.min() + anchorMax_ * parent.size();
    Vec2 size = (hi - lo) + sizeDelta_;
    Vec2 pivotAt = lo + (hi - lo) * pivot_ + anchoredPosition_;
    return Rect(pivotAt - size * pivot_, size);
}

Rect RectTransform::screenRect() const { return rect().Scaled(scaleFactor()); }

Vec2 RectTransform::screenPosition() const {
    Rect r = rect();
    return (r.min() + r.size() * pivot_) * scaleFactor();
}

// Moves by the difference in canvas units: at scale 2, going from pixel 100 to 140 adds 20.
void RectTransform::SetScreenPosition(Vec2 pixels) {
    float s = scaleFactor();
    anchoredPosition_ += pixels / s - screenPosition() / s;
}

}  // namespace sg
