#pragma once
// The layout rectangle of a UI object, next to its Transform. Anchors are fractions of the
// parent rectangle (its parent RectTransform, else the canvas); the pivot is a fraction of its
// own rectangle; anchoredPosition places the pivot relative to the anchors' reference point;
// sizeDelta is the size beyond the anchors' span (the whole size when the anchors meet).
//
// Rectangles are computed on demand from the current screen size, so a layout follows a
// resize and works headless. Canvas units have y up and the origin at the canvas's lower-left.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"

namespace sg {

class Canvas;

class RectTransform : public Component {
public:
    // ---- Layout values -------------------------------------------------------------------
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Fill the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // ---- Computed ------------------------------------------------------------------------
    Rect rect() const;                    // canvas units
    Rect screenRect() const;              // pixels, origin bottom-left (screen-space canvases)
    Vec2 screenPosition() const;          // the pivot, in pixels
    void SetScreenPosition(Vec2 pixels);  // moves anchoredPosition so the pivot lands there
    Canvas* canvas() const;               // nearest Canvas on this object or above
    Canvas* rootCanvas() const;           // topmost Canvas above (or on) this object
    float scaleFactor() const;            // of the root canvas; 1 without one

private:
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace sg
