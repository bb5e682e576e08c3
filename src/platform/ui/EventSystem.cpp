/*
 * Turns a frame's mouse, touch and navigation input into button presses. Update() passes presses
 * and releases to PointerDown() and PointerUp(), then turns keys, d-pad and stick into Navigate()
 * and Click(). A hit test goes from RaycastIn() through TopmostAt() to the topmost object, and
 * ButtonFor() climbs from there to a button. Pointer releases, Click() and Press() all end in
 * Invoke(), which selects the button and runs its action.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sg {

namespace {
// Not owned: Install(nullptr) has to come before the installed instance goes away, or Get() would
// return a dangling reference.
EventSystem* gEventSystem = nullptr;

// The point is in canvas units, the space rect() works in. One willing component is enough: an
// Image with raycastTarget off still takes the hit if its object has an enabled Button.
bool TakesHit(const SceneObject& o, Vec2 p) {
    for (const auto& c : o.components()) {
        const Component* comp = c.get();
        if (!comp->isActiveAndEnabled()) continue;
        bool target = false;
        if (auto* g = dynamic_cast<const Graphic*>(comp))
            target = g->raycastTarget();
        else if (dynamic_cast<const Button*>(comp))
            target = true;  // a button needs no image to be hit
        if (!target) continue;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt && rt->rect().Contains(p)) return true;
    }
    return false;
}

// Reverse draw order: children after their parent and later siblings on top.
SceneObject* TopmostAt(const Transform& t, Vec2 p) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return nullptr;
    const auto& kids = t.children();
    // Children are tried before the object's own rect and aren't limited by it, so a child
    // sticking out of its parent can still be hit.
    for (size_t i = kids.size(); i-- > 0;)
        if (SceneObject* hit = TopmostAt(*kids[i], p)) return hit;
    return TakesHit(o, p) ? &o : nullptr;
}

// In screen pixels, as ButtonAt() expects, not canvas units.
Vec2 CentreOf(const Button& b) {
    const RectTransform* rt = b.rectTransform();
    return rt ? rt->screenRect().center() : Vec2(0.0f);
}
}  // namespace

EventSystem& EventSystem::Get() {
    // Lets callers such as Button::state() ask without checking whether an instance is installed.
    static EventSystem idle;
    return gEventSystem ? *gEventSystem : idle;
}

void EventSystem::Install(EventSystem* eventSystem) { gEventSystem = eventSystem; }

bool EventSystem::Usable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable(); }

// An inactive selection is hidden, not cleared, so it shows again if the button is re-enabled. The
// result may still be non-interactable, hence the Usable() checks in callers.
Button* EventSystem::selected() const {
    Button* b = selected_.get();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// ---- Hit-testing ---------------------------------------------------------------------------

SceneObject* EventSystem::RaycastIn(const World& world, Vec2 screenPoint) const {
    Canvas::CollectCanvases(world, canvases_);
    for (size_t i = canvases_.size(); i-- > 0;) {
        const Canvas& c = *canvases_[i];
        if (!c.isScreenSpace()) continue;
        // Pixels become canvas units here: at scale 1.5, pixel (960, 540) tests canvas point (640,
        // 360).
        if (SceneObject* hit = TopmostAt(c.transform(), screenPoint / c.scaleFactor())) return hit;
    }
    return nullptr;
}

// Climbing lets a label inside a button press that button. An inactive Button is passed over, but
// a non-interactable one ends the climb with null.
Button* EventSystem::ButtonFor(SceneObject* hit) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        if (Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled())
            return b->interactable() ? b : nullptr;  // a disabled button still swallows the click
        // Checked after the Button test, so a button on the canvas object itself still counts, but
        // nothing above the nearest canvas does.
        if (o.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

SceneObject* EventSystem::RaycastAt(Vec2 screenPoint) const {
    return World::HasCurrent() ? RaycastIn(World::Current(), screenPoint) : nullptr;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) const { return ButtonFor(RaycastAt(screenPoint)); }

// Tests this canvas alone, without scale or canvas order, so it also serves world-space canvases,
// which RaycastIn() skips.
Button* EventSystem::ButtonAtCanvasPoint(const Canvas& canvas, Vec2 canvasPoint) const {
    return ButtonFor(TopmostAt(canvas.transform(), canvasPoint));
}

SceneObject* EventSystem::RaycastAtCanvasPoint(const Canvas& canvas, Vec2 canvasPoint) const {
    return TopmostAt(canvas.transform(), canvasPoint);
}

// ---- Clicks --------------------------------------------------------------------------------

void EventSystem::Invoke(Button& button) {
    // Set before the action runs, so a selection the action makes itself is kept.
    selected_ = &button;
    // A copy, because the action may replace the button's own action while it runs.
    std::function<void()> action = button.onClick();
    if (action) action();
}

EventSystem::ClickResult EventSystem::Click(Button& button) {
    if (!button.isActiveAndEnabled()) return ClickResult::Inactive;
    if (!button.interactable()) return ClickResult::NotInteractable;
    const RectTransform* rt = button.rectTransform();
    const Canvas* root = rt ? rt->rootCanvas() : nullptr;
    // Only screen-space roots get the cover test, as ButtonAt() finds nothing on world-space
    // canvases and would report their buttons as covered.
    if (root && root->isScreenSpace() && ButtonAt(CentreOf(button)) != &button) return ClickResult::Covered;
    Invoke(button);
    return ClickResult::Clicked;
}

EventSystem::ClickResult EventSystem::Press(Button& button) {
    if (!button.isActiveAndEnabled()) return ClickResult::Inactive;
    if (!button.interactable()) return ClickResult::NotInteractable;
    Invoke(button);
    return ClickResult::Clicked;
}

Button* EventSystem::FindButton(std::string_view objectName) const {
    if (!World::HasCurrent()) return nullptr;
    Button* found = nullptr;
    World::Current().ForEachObject([&](SceneObject& o) {
        // The walk goes on after a match, so the test on found keeps the first one. An object with
        // the right name but no active button doesn't end the search.
        if (found || !o.activeInHierarchy() || o.isMarkedForDestroy() || o.name() != objectName) return;
        if (Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) found = b;
    });
    return found;
}

bool EventSystem::ClickByName(std::string_view objectName) {
    Button* b = FindButton(objectName);
    if (!b) return false;
    // The log's %s needs a terminated string, which a string_view doesn't promise.
    std::string name(objectName);
    switch (Click(*b)) {
        case ClickResult::Clicked:
        case ClickResult::Inactive:
            break;
        case ClickResult::NotInteractable:
            Log::Warning("click %s: the button is not interactable", name.c_str());
            break;
        case ClickResult::Covered:
            Log::Warning("click %s: covered by another widget", name.c_str());
            break;
    }
    // True means a button was found, even if the click was refused.
    return true;
}

// ---- Pointers ------------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

void EventSystem::PointerDown(int id, Vec2 p) {
    // A repeated press with the same id reuses its slot instead of taking a second one.
    Pointer* slot = FindPointer(id);
    for (size_t i = 0; !slot && i < pointers_.size(); ++i)
        if (!pointers_[i].used) slot = &pointers_[i];
    // With all slots taken the press is dropped, and its release then finds no slot and does
    // nothing.
    if (!slot) return;
    slot->used = true;
    slot->id = id;
    Button* b = ButtonAt(p);
    // A press on empty space still holds a slot, with no button, and leaves the selection alone.
    slot->pressed = b;
    if (b) selected_ = b;
}

void EventSystem::PointerUp(int id, Vec2 p) {
    Pointer* slot = FindPointer(id);
    if (!slot) return;
    // Taken out before the slot is reset. The reset precedes Invoke(), so the action no longer
    // sees this pointer holding the button.
    Button* pressed = slot->pressed.get();
    *slot = Pointer{};
    // Usable() is asked again because the button may have been disabled while it was held.
    if (Usable(pressed) && ButtonAt(p) == pressed) Invoke(*pressed);
}

void EventSystem::PointerCancel(int id) {
    if (Pointer* slot = FindPointer(id)) *slot = Pointer{};
}

bool EventSystem::IsPressed(const Button& button) const {
    for (const Pointer& p : pointers_)
        if (p.used && p.pressed.get() == &button) return true;
    return false;
}

// ---- Frame ---------------------------------------------------------------------------------

void EventSystem::Update() {
    if (!World::HasCurrent()) return;
    const World& world = World::Current();
    const Input& in = Input::Get();

    Vec2 mouse = in.mousePosition();
    // Hover is hit-tested only when the mouse moves or presses, which spares the walk over the
    // canvases on other frames.
    if (in.mouseDelta() != Vec2(0.0f) || in.GetMouseButtonDown(0)) hovered_ = ButtonAt(mouse);
    // Down before up: a press and release inside one frame is still a click.
    if (in.GetMouseButtonDown(0)) PointerDown(kMousePointer, mouse);
    if (in.GetMouseButtonUp(0)) PointerUp(kMousePointer, mouse);
    // The mouse's stand-in finger is skipped: the mouse itself was handled above.
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (t.fromMouse) continue;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }

    // Mouse and touch are already handled, so switching navigation off stops only direction moves
    // and submit.
    if (!navigation_) return;
    Vec2 dir(0.0f);
    // One direction per frame, the last match winning: Up and Right together go right, and a stick
    // push overrides keys.
    if (in.GetKeyDown(Key::Up) || in.GetGamepadButtonDown(GamepadButton::DpadUp)) dir = Vec2(0, 1);
    if (in.GetKeyDown(Key::Down) || in.GetGamepadButtonDown(GamepadButton::DpadDown)) dir = Vec2(0, -1);
    if (in.GetKeyDown(Key::Left) || in.GetGamepadButtonDown(GamepadButton::DpadLeft)) dir = Vec2(-1, 0);
    if (in.GetKeyDown(Key::Right) || in.GetGamepadButtonDown(GamepadButton::DpadRight)) dir = Vec2(1, 0);
    // The stick navigates once per push past half way, not every frame it is held.
    Vec2 stick(in.GetGamepadAxis(GamepadAxis::LeftX), -in.GetGamepadAxis(GamepadAxis::LeftY));
    // Going from 0.4 to 0.6 counts as a push; staying at 0.6 doesn't, until the axis has been back
    // at 0.5 or less.
    auto pushed = [](float now, float before) { return std::fabs(now) > 0.5f && std::fabs(before) <= 0.5f; };
    if (pushed(stick.x, lastStick_.x)) dir = Vec2(stick.x > 0 ? 1 : -1, 0);
    if (pushed(stick.y, lastStick_.y)) dir = Vec2(0, stick.y > 0 ? 1 : -1);
    lastStick_ = stick;
    if (dir != Vec2(0.0f)) Navigate(dir, world);

    bool submit = in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter) ||
                  in.GetGamepadButtonDown(GamepadButton::South);
    // Runs after Navigate(), so a move and a submit in one frame press the newly selected button.
    if (submit && Usable(selected())) Click(*selected());
}

void EventSystem::Navigate(Vec2 direction, const World& world) {
    Canvas::CollectCanvases(world, canvases_);
    // All buttons are gathered before the first reachable() call, because its ButtonAt() refills
    // canvases_, the list the loop below walks.
    buttons_.clear();
    // Front canvas first, so a fresh selection starts on what is on top.
    for (size_t i = canvases_.size(); i-- > 0;)
        if (canvases_[i]->isScreenSpace()) canvases_[i]->CollectInDrawOrder(buttons_);
    // Only buttons a click could reach: one under a modal box or an ad is not offered.
    auto reachable = [this](Button* b) { return Usable(b) && ButtonAt(CentreOf(*b)) == b; };
    Button* current = selected();
    // With no reachable selection the direction is ignored and the first reachable button is
    // taken.
    if (!reachable(current)) {
        for (Button* b : buttons_)
            if (reachable(b)) {
                selected_ = b;
                return;
            }
        return;
    }
    Vec2 from = CentreOf(*current);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : buttons_) {
        if (b == current || !reachable(b)) continue;
        Vec2 d = CentreOf(*b) - from;
        float along = glm::dot(d, direction);
        // Drops buttons behind or level with the current one, with half a pixel of tolerance.
        if (along <= 0.5f) continue;
        // Straight ahead beats diagonal: sideways distance counts double.
        float score = along + 2.0f * std::fabs(d.x * direction.y - d.y * direction.x);
        // The lowest score wins. Going right, a button at (100, 0) scores 100 and one at (60, 30)
        // scores 60 + 2 * 30 = 120, so the first is chosen. Ties keep the earlier button.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    // With nothing ahead the selection stays put; it doesn't wrap round.
    if (best) selected_ = best;
}

}  // namespace sg
