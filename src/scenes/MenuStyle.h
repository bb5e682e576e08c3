#pragma once
// The look the menu scenes share: a starfield with a slowly turning planet behind the UI,
// outlined cards, and buttons that show a ring where the keys or the pointer are.

#include <functional>
#include <string>
#include <string_view>

#include "game/GrowWithText.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiBuilder.h"

namespace sg {

class Button;
class Scene;
class SceneObject;
class Text;
class Transform;

enum class ButtonLook { Primary, Secondary, Gold, Plain };

enum class PlanetLook { OceanWorld, GasGiant };

struct BackdropPlanet {
    Vec3 offset{40.0f, -16.0f, 80.0f};  // from the camera, which looks along +z
    float diameter = 64.0f;
    PlanetLook look = PlanetLook::OceanWorld;
    bool ring = false;
};

class MenuStyle {
public:
    static const Vec4 kInk;       // body text
    static const Vec4 kMutedInk;  // secondary text
    static const Vec4 kAccent;    // outlines, focus
    static const Vec4 kTitle;

    // The camera, starfield and planet; the Sun at the origin lights the planet from the left.
    static void Backdrop(Scene& scene, const BackdropPlanet& planet);

    // A button with a bold label (empty: none, add your own text under it) and a focus ring;
    // the look sets its colours.
    static Button& AddButton(UiBuilder& ui, Transform& parent, UiButtonDesc d,
                             ButtonLook look = ButtonLook::Secondary);
    // A translucent, outlined card with an accent bar along its top (not itself a Panel).
    static SceneObject& AddCard(UiBuilder& ui, Transform& parent, const UiRectDesc& d);
    // A screen-wide dimmed panel (which stops clicks reaching what is behind) holding a
    // centred card named "Card".
    struct Modal {
        SceneObject& panel;
        SceneObject& card;
    };
    static Modal AddModal(UiBuilder& ui, Transform& parent, std::string name, Vec2 cardSize);
    // A filled circle, for pictures: it takes no clicks.
    static SceneObject& AddDisc(UiBuilder& ui, Transform& parent, UiImageDesc d);
    // A rectangle's outline of `thickness`, `outset` outside its edges.
    static SceneObject& AddOutline(UiBuilder& ui, Transform& parent, std::string name, float thickness,
                                   float outset, const Vec4& color);

    // Moves and resizes a widget by these canvas units per unit of the player's text growth
    // (0.5 at 150 %), so it keeps room for the text it holds; at 100 % it stays as built. The
    // second form gives the change at 125 % and at 150 % each.
    static void GrowsWithTextBySize(SceneObject& widget, const GrowWithText::Change& at125,
                                    const GrowWithText::Change& at150);
    static void GrowsWithText(SceneObject& widget, Vec2 offsetPerGrowth, Vec2 sizePerGrowth) {
        GrowsWithTextBySize(widget, {offsetPerGrowth * 0.25f, sizePerGrowth * 0.25f},
                            {offsetPerGrowth * 0.5f, sizePerGrowth * 0.5f});
    }
    static void GrowsWithText(Component& widget, Vec2 offsetPerGrowth, Vec2 sizePerGrowth) {
        GrowsWithText(widget.sceneObject(), offsetPerGrowth, sizePerGrowth);
    }
    static void GrowsWithTextBySize(Component& widget, const GrowWithText::Change& at125,
                                    const GrowWithText::Change& at150) {
        GrowsWithTextBySize(widget.sceneObject(), at125, at150);
    }

    // The positional form of AddButton.
    static Button& MakeButton(UiBuilder& ui, std::string name, Transform& parent, const UiRect& r,
                              std::string_view label, int fontSize, std::function<void()> onClick,
                              ButtonLook look = ButtonLook::Secondary);
};

}  // namespace sg
