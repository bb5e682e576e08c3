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
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

SceneObject& UiBuilder::Create(std::string name, Transform* parent) {
    return scene_ ? scene_->CreateObject(std::move(name), parent)
                  : world_->CreateObject(std::move(name), parent);
}

Canvas& UiBuilder::MakeCanvas(std::string name, CanvasRenderMode mode, int sortingOrder) {
    SceneObject& o = Create(std::move(name), nullptr);
    o.SetLayer(5);  // the UI layer
    Canvas& c = o.AddComponent<Canvas>();
    c.SetRenderMode(mode);
    c.SetSortingOrder(sortingOrder);
    o.AddComponent<RectTransform>();
    return c;
}

RectTransform& UiBuilder::MakeRect(std::string name, Transform& parent, const UiRect& r) {
    SceneObject& o = Create(std::move(name), &parent);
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
    return img.sceneObject();
}

Image& UiBuilder::MakeImage(std::string name, Transform& parent, const UiRect& r, const Vec4& color,
                            std::string_view sprite) {
    RectTransform& rt = MakeRect(std::move(name), parent, r);
    Image& img = rt.sceneObject().AddComponent<Image>();
    img.SetColor(color);
    if (!sprite.empty()) img.SetSprite(sprite);
    return img;
}

Text& UiBuilder::MakeText(std::string name, Transform& parent, const UiRect& r, std::string_view text,
                          int fontSize, const Vec4& color, TextAnchor align) {
    RectTransform& rt = MakeRect(std::move(name), parent, r);
    Text& t = rt.sceneObject().AddComponent<Text>(text);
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

Button& UiBuilder::MakeButton(std::string name, Transform& parent, const UiRect& r, std::string_view label,
                              int fontSize, std::function<void()> onClick, const Vec4& color) {
    Image& img = MakeImage(name, parent, r, color);
    Button& b = img.sceneObject().AddComponent<Button>();
    b.SetOnClick(std::move(onClick));
    if (!label.empty()) MakeText(name + "Label", img.transform(), UiRect::Fill(8.0f), label, fontSize);
    return b;
}

}  // namespace sg
