/*
 * Creates UI objects in a scene or a running world and fills in their layout. The Add functions
 * turn a description into a UiRect and pass it to the Make functions; each widget there starts
 * from MakeRect, which creates the object under its parent and sets its RectTransform, and then
 * adds its own components. An anchor choice becomes a pair of anchor fractions plus a pivot in
 * UiRect::Of. The returned references are to components or objects already attached.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace sg {

UiRect UiRect::Fill(float inset) {
    // The size is relative to the parent's, so an inset of 8 gives -16 on both axes; the default
    // centred pivot splits that into 8 units per side.
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

namespace {

// Fractions of the rectangle with y up, so Top is y = 1. UiRect::Of resolves AtAnchor itself
// before it would come here.
Vec2 PointOf(Pivot p) {
    switch (p) {
        case Pivot::AtAnchor:
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

// Equal min and max on an axis mean a point there; different values mean a span that follows the
// parent's length.
struct AnchorSpan {
    Vec2 min, max;
};

AnchorSpan SpanOf(Anchor a) {
    switch (a) {
        case Anchor::Center:
            return {{0.5f, 0.5f}, {0.5f, 0.5f}};
        case Anchor::Top:
            return {{0.5f, 1.0f}, {0.5f, 1.0f}};
        case Anchor::Bottom:
            return {{0.5f, 0.0f}, {0.5f, 0.0f}};
        case Anchor::Left:
            return {{0.0f, 0.5f}, {0.0f, 0.5f}};
        case Anchor::Right:
            return {{1.0f, 0.5f}, {1.0f, 0.5f}};
        case Anchor::TopLeft:
            return {{0.0f, 1.0f}, {0.0f, 1.0f}};
        case Anchor::TopRight:
            return {{1.0f, 1.0f}, {1.0f, 1.0f}};
        case Anchor::BottomLeft:
            return {{0.0f, 0.0f}, {0.0f, 0.0f}};
        case Anchor::BottomRight:
            return {{1.0f, 0.0f}, {1.0f, 0.0f}};
        case Anchor::StretchTop:
            return {{0.0f, 1.0f}, {1.0f, 1.0f}};
        case Anchor::StretchMiddle:
            return {{0.0f, 0.5f}, {1.0f, 0.5f}};
        case Anchor::StretchBottom:
            return {{0.0f, 0.0f}, {1.0f, 0.0f}};
        case Anchor::StretchLeft:
            return {{0.0f, 0.0f}, {0.0f, 1.0f}};
        case Anchor::StretchCenter:
            return {{0.5f, 0.0f}, {0.5f, 1.0f}};
        case Anchor::StretchRight:
            return {{1.0f, 0.0f}, {1.0f, 1.0f}};
        case Anchor::LeftHalf:
            return {{0.0f, 0.0f}, {0.5f, 1.0f}};
        case Anchor::RightHalf:
            return {{0.5f, 0.0f}, {1.0f, 1.0f}};
        case Anchor::Fill:
            return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

// For example, StretchTop with size {-40, 60} and no inset spans x from 0 to 1 at y = 1 and gets
// the pivot (0.5, 1): a bar 60 high, hanging from the parent's top edge and 40 units narrower than
// the parent.
UiRect UiRect::Of(Anchor anchor, Vec2 offset, Vec2 size, float inset, Pivot pivot) {
    const AnchorSpan span = SpanOf(anchor);
    UiRect r;
    r.anchorMin = span.min;
    r.anchorMax = span.max;
    r.position = offset;
    // An inset of 10 turns {200, 50} into {180, 30}. The pivot stays where it is, so the edges
    // move in evenly only around a centred pivot.
    r.size = size - Vec2(2.0f * inset);
    // The anchor's own point; along a spanned axis, the middle of the rectangle.
    const auto at = [](float min, float max) { return min == max ? min : 0.5f; };
    r.pivot = pivot == Pivot::AtAnchor ? Vec2(at(span.min.x, span.max.x), at(span.min.y, span.max.y))
                                       : PointOf(pivot);
    return r;
}

SceneObject& UiBuilder::Create(std::string name, Transform* parent) {
    // Each constructor sets just one of the two pointers, so without a scene the world is there.
    return scene_ ? scene_->CreateObject(std::move(name), parent)
                  : world_->CreateObject(std::move(name), parent);
}

Canvas& UiBuilder::MakeCanvas(std::string name, CanvasRenderMode mode, int sortingOrder) {
    SceneObject& o = Create(std::move(name), nullptr);
    // MakeRect copies the layer of the parent, so whatever is built below this canvas inherits the
    // value.
    o.SetLayer(5);  // the UI layer
    Canvas& c = o.AddComponent<Canvas>();
    c.SetRenderMode(mode);
    c.SetSortingOrder(sortingOrder);
    o.AddComponent<RectTransform>();
    return c;
}

RectTransform& UiBuilder::MakeRect(std::string name, Transform& parent, const UiRect& r) {
    SceneObject& o = Create(std::move(name), &parent);
    // Read once, at creation: set the parent's layer before building children under it.
    o.SetLayer(parent.sceneObject().layer());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(r.anchorMin, r.anchorMax);
    rt.SetPivot(r.pivot);
    rt.SetAnchoredPosition(r.position);
    rt.SetSizeDelta(r.size);
    return rt;
}

SceneObject& UiBuilder::MakePanel(std::string name, Transform& parent, const UiRect& r, const Vec4& color) {
    Image& img = MakeImage(std::move(name), parent, r, color);
    img.sceneObject().AddComponent<Panel>();
    // Hands back the object, not the image; the Image and the Panel both sit on it.
    return img.sceneObject();
}

Image& UiBuilder::MakeImage(std::string name, Transform& parent, const UiRect& r, const Vec4& color,
                            std::string_view sprite) {
    RectTransform& rt = MakeRect(std::move(name), parent, r);
    Image& img = rt.sceneObject().AddComponent<Image>();
    img.SetColor(color);
    // With no sprite name SetSprite is not called, and the image remains a plain fill of its
    // colour.
    if (!sprite.empty()) img.SetSprite(sprite);
    return img;
}

Text& UiBuilder::MakeText(std::string name, Transform& parent, const UiRect& r, std::string_view text,
                          int fontSize, const Vec4& color, TextAnchor align) {
    RectTransform& rt = MakeRect(std::move(name), parent, r);
    Text& t = rt.sceneObject().AddComponent<Text>(text);
    // A size of zero or less is ignored by SetFontSize, leaving the label at its default of 14.
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(align);
    return t;
}

Slider& UiBuilder::MakeSlider(std::string name, Transform& parent, const UiRect& r, const Vec4& fill,
                              const Vec4& background) {
    RectTransform& rt = MakeRect(std::move(name), parent, r);
    Slider& s = rt.sceneObject().AddComponent<Slider>();
    s.SetColor(fill);
    s.SetBackgroundColor(background);
    return s;
}

RectTransform& UiBuilder::AddRect(Transform& parent, const UiRectDesc& d) {
    return MakeRect(d.name, parent, UiRect::Of(d));
}

Image& UiBuilder::AddImage(Transform& parent, const UiImageDesc& d) {
    Image& img = MakeImage(d.name, parent, UiRect::Of(d), d.color, d.sprite);
    // MakeImage has no parameter for this, so it is set afterwards.
    img.SetRaycastTarget(d.raycastTarget);
    return img;
}

SceneObject& UiBuilder::AddPanel(Transform& parent, const UiImageDesc& d) {
    // Goes through AddImage rather than MakePanel, which would drop the description's sprite and
    // raycastTarget.
    Image& img = AddImage(parent, d);
    img.sceneObject().AddComponent<Panel>();
    return img.sceneObject();
}

Text& UiBuilder::AddText(Transform& parent, const UiTextDesc& d) {
    return MakeText(d.name, parent, UiRect::Of(d), d.text, d.fontSize, d.color, d.align);
}

Slider& UiBuilder::AddSlider(Transform& parent, const UiSliderDesc& d) {
    return MakeSlider(d.name, parent, UiRect::Of(d), d.fill, d.background);
}

Button& UiBuilder::AddButton(Transform& parent, UiButtonDesc d) {
    // The description is taken by value so that its handler can be moved out. Only onClick is
    // moved, so the other fields stay readable in whatever order the arguments are evaluated.
    return MakeButton(d.name, parent, UiRect::Of(d), d.label, d.fontSize, std::move(d.onClick), d.color);
}

Button& UiBuilder::MakeButton(std::string name, Transform& parent, const UiRect& r, std::string_view label,
                              int fontSize, std::function<void()> onClick, const Vec4& color) {
    // The name is copied, not moved, because the label's name is built from it below: "Play" gives
    // "PlayLabel".
    Image& img = MakeImage(name, parent, r, color);
    Button& b = img.sceneObject().AddComponent<Button>();
    b.SetOnClick(std::move(onClick));
    // The label is a child that follows the button's size: in a 440 by 72 button it measures 424
    // by 56. A Text takes no pointer hits by default, so it does not cover the image.
    if (!label.empty()) MakeText(name + "Label", img.transform(), UiRect::Fill(8.0f), label, fontSize);
    return b;
}

}  // namespace sg
