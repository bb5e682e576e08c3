#pragma once
// Builds UI objects in code: a canvas, then rectangles, images, texts, sliders and buttons
// under it, each laid out by anchors, position and size in canvas units (1280×720 reference,
// y up). Into a scene being built, or into the running world (overlays made at run time).
// A widget is one statement whose layout reads by name:
//
//   ui.AddButton(menu, {.name = "NewGameOnClick", .anchor = Anchor::TopLeft, .offset = {40, -220},
//                       .size = {440, 72}, .label = "NEW GAME", .fontSize = 40, .onClick = [m] { … }});

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace sg {

class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Slider;
class Transform;
class World;

// The point of its parent a rectangle hangs from. The Stretch kinds span the parent along an
// edge (or through its middle), the halves and Fill span it in both directions; along a
// spanned axis `size` is added to the parent's length (0: as long as the parent, negative:
// shorter).
enum class Anchor : uint8_t {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    // The parent's width, at its top, middle or bottom:
    StretchTop,
    StretchMiddle,
    StretchBottom,
    // The parent's height, at its left, centre or right:
    StretchLeft,
    StretchCenter,
    StretchRight,
    // The parent's left or right half, or the whole of it:
    LeftHalf,
    RightHalf,
    Fill,
};

// The rectangle's own point that sits at the anchor, moved by `offset`. AtAnchor takes the
// anchor's point: a TopLeft rectangle's top-left corner, a StretchTop one's top edge.
enum class Pivot : uint8_t {
    AtAnchor,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// Each widget description begins with the same layout fields, so a builder line reads the
// same for every kind.
struct UiRectDesc {
    std::string name{};
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};   // of the pivot from the anchor's point
    Vec2 size{0.0f};     // along a spanned axis: added to the parent's length
    float inset = 0.0f;  // taken off the size on each side
    Pivot pivot = Pivot::AtAnchor;
};
struct UiImageDesc {  // images and panels
    std::string name{};
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};
    Vec2 size{0.0f};
    float inset = 0.0f;
    Pivot pivot = Pivot::AtAnchor;
    Vec4 color{1.0f};
    std::string_view sprite{};  // empty: a plain fill
    bool raycastTarget = true;  // false: clicks pass through
};
struct UiTextDesc {
    std::string name{};
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};
    Vec2 size{0.0f};
    float inset = 0.0f;
    Pivot pivot = Pivot::AtAnchor;
    std::string_view text{};
    int fontSize = 14;
    Vec4 color{1.0f};
    TextAnchor align = TextAnchor::MiddleCenter;
};
struct UiSliderDesc {
    std::string name{};
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};
    Vec2 size{0.0f};
    float inset = 0.0f;
    Pivot pivot = Pivot::AtAnchor;
    Vec4 fill{1.0f};
    Vec4 background{0.2f, 0.2f, 0.2f, 1.0f};
};
struct UiButtonDesc {
    std::string name{};
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.0f};
    Vec2 size{0.0f};
    float inset = 0.0f;
    Pivot pivot = Pivot::AtAnchor;
    std::string_view label{};  // a child text named NAME + "Label"; empty: none
    int fontSize = 14;
    std::function<void()> onClick{};
    Vec4 color{0.12f, 0.32f, 0.62f, 1.0f};
};

// Where a rectangle sits in its parent: anchors (fractions of the parent), pivot, position of
// the pivot from the anchors' point, and size.
struct UiRect {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 position{0.0f};
    Vec2 size{0.0f};
    Vec2 pivot{0.5f};

    static UiRect Fill(float inset = 0.0f);  // stretched over the parent
    static UiRect Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    template <class Desc>
    static UiRect Of(const Desc& d) {
        return Of(d.anchor, d.offset, d.size, d.inset, d.pivot);
    }
    static UiRect Of(Anchor anchor, Vec2 offset, Vec2 size, float inset, Pivot pivot);
};

class UiBuilder {
public:
    explicit UiBuilder(Scene& scene) : scene_(&scene) {}
    explicit UiBuilder(World& world) : world_(&world) {}

    Canvas& MakeCanvas(std::string name, CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay,
                       int sortingOrder = 0);

    // ---- Widgets by description ----------------------------------------------------------------
    RectTransform& AddRect(Transform& parent, const UiRectDesc& d);
    Image& AddImage(Transform& parent, const UiImageDesc& d);
    SceneObject& AddPanel(Transform& parent, const UiImageDesc& d);  // an image that is a Panel
    Text& AddText(Transform& parent, const UiTextDesc& d);
    Slider& AddSlider(Transform& parent, const UiSliderDesc& d);
    Button& AddButton(Transform& parent, UiButtonDesc d);

    // ---- Widgets by positional rectangle -------------------------------------------------------
    RectTransform& MakeRect(std::string name, Transform& parent, const UiRect& r);
    SceneObject& MakePanel(std::string name, Transform& parent, const UiRect& r, const Vec4& color);
    Image& MakeImage(std::string name, Transform& parent, const UiRect& r, const Vec4& color,
                     std::string_view sprite = "");
    Text& MakeText(std::string name, Transform& parent, const UiRect& r, std::string_view text, int fontSize,
                   const Vec4& color = Vec4(1.0f), TextAnchor align = TextAnchor::MiddleCenter);
    Slider& MakeSlider(std::string name, Transform& parent, const UiRect& r, const Vec4& fill,
                       const Vec4& background);
    Button& MakeButton(std::string name, Transform& parent, const UiRect& r, std::string_view label,
                       int fontSize, std::function<void()> onClick,
                       const Vec4& color = Vec4(0.12f, 0.32f, 0.62f, 1.0f));

private:
    SceneObject& Create(std::string name, Transform* parent);

    Scene* scene_ = nullptr;
    World* world_ = nullptr;
};

}  // namespace sg
