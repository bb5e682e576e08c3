#pragma once
// Turns pointer clicks, touches and keyboard/gamepad navigation into button presses.
//
// Hit-testing: screen canvases front to back (overlay above camera plane, then higher sorting
// order), and inside a canvas the last-drawn widget first. The first raycast target under the
// point wins; the Button on it or above it is the one pressed, so a panel drawn over a button
// shields it. A click is a press and a release over the same button (mouse or finger).
// Navigation: arrows / d-pad / left stick move the selection between buttons, Return / Keypad
// Enter / the gamepad's south button press the selected one. Escape is left to game code.
//
// Engine: Update() once a frame in the input step, after Input::EndPoll.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace sg {

class Canvas;
class SceneObject;
class World;

class EventSystem {
public:
    enum class ClickResult { Clicked, Inactive, NotInteractable, Covered };

    static EventSystem& Get();  // an idle instance when none is installed
    static void Install(EventSystem* eventSystem);

    // ---- Frame ---------------------------------------------------------------------------
    void Update();  // reads Input::Get() and World::Current()

    // ---- Clicks --------------------------------------------------------------------------
    // The same path as a pointer click on the button's centre: it must be active, interactable
    // and not covered there by another widget.
    ClickResult Click(Button& button);
    Button* FindButton(std::string_view objectName) const;  // active and enabled, scene order
    // For the input script's `click NAME`: false when no such button is active; a covered or
    // disabled one logs a warning.
    bool ClickByName(std::string_view objectName);
    // The click of a pointer that found the button by its own ray (the gaze): it must be
    // active and interactable; what the screen shows over it is the pointer's business.
    ClickResult Press(Button& button);

    // ---- Hit-testing (screen pixels, origin bottom-left) ---------------------------------
    SceneObject* RaycastAt(Vec2 screenPoint) const;  // topmost object taking pointer hits
    Button* ButtonAt(Vec2 screenPoint) const;        // what a click there would press
    Button* ButtonAtCanvasPoint(const Canvas& canvas, Vec2 canvasPoint) const;  // any canvas, canvas units
    SceneObject* RaycastAtCanvasPoint(const Canvas& canvas, Vec2 canvasPoint) const;  // the widget hit
    Button* ButtonFor(SceneObject* hit) const;  // the usable button on the widget or above it

    // ---- Selection and state (for drawing) -----------------------------------------------
    Button* selected() const;
    void SetSelected(Button* button) { selected_ = button; }
    Button* hovered() const { return hovered_.get(); }
    bool IsPressed(const Button& button) const;
    bool navigationEnabled() const { return navigation_; }
    void SetNavigationEnabled(bool on) { navigation_ = on; }

private:
    struct Pointer {
        int id = 0;
        bool used = false;
        Ref<Button> pressed;
    };
    static constexpr int kMousePointer = -1000;
    static constexpr size_t kPointers = 11;

    void PointerDown(int id, Vec2 p);
    void PointerUp(int id, Vec2 p);
    void PointerCancel(int id);
    Pointer* FindPointer(int id);
    void Navigate(Vec2 direction, const World& world);
    SceneObject* RaycastIn(const World& world, Vec2 screenPoint) const;
    void Invoke(Button& button);
    static bool Usable(const Button* b);

    Ref<Button> selected_;
    Ref<Button> hovered_;
    std::array<Pointer, kPointers> pointers_{};
    Vec2 lastStick_{0.0f};
    bool navigation_ = true;
    mutable std::vector<Canvas*> canvases_;  // reused scratch, so a frame allocates nothing
    std::vector<Button*> buttons_;
};

}  // namespace sg
