#pragma once
// Builds UI objects in code: a canvas, then rectangles, images, texts, sliders and buttons
// under it, each laid out by anchors, position and size in canvas units (1280×720 reference,
// y up). Into a scene being built, or into the running world (overlays made at run time).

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

// Where a rectangle sits in its parent: anchors (fractions of the parent), pivot, position of
// the pivot from the anchors' point, and size.
struct UiRect {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f};

    static UiRect Fill(float inset = 0.0f);  // stretched over the parent
    static UiRect Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
};

class UiBuilder {
public:
    explicit UiBuilder(Scene& scene) : scene_(&scene) {}
    explicit UiBuilder(World& world) : world_(&world) {}

    Canvas& MakeCanvas(std::string name, CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay,
                       int sortingOrder = 0);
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
