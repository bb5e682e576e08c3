#pragma once
// Casts the gaze ray and drives the registered pointer's hooks. The ray starts at the head
// camera's position (the main camera) and runs along its forward direction up to the
// pointer's MaxPointerDistance(): against the collision world (triggers included) and against
// world-space and camera-plane canvases (the widget hit, e.g. a button's label, is reported;
// the Button is on it or above it); the nearest hit wins. Only objects on layers both in
// `raycastMask` and in the camera's culling mask are seen; the camera's event mask (mouse
// events) is not consulted. A collider that holds the eye (the craft's own) is not hit.
//
// Engine, each frame after the fixed steps and before OnFrame:
//   gaze.Process();
// So with the magnet controller the pointer acts on a click before the craft sees it.

#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/vr/BasePointer.h"

namespace sg {

class Button;
class Camera;
class Canvas;

class GazeInputModule {
public:
    GazeInputModule();
    static GazeInputModule& Get();  // an idle instance when none is installed
    static void Install(GazeInputModule* module);

    void Process();                                // once a frame (engine)
    uint32_t raycastMask = kDefaultRaycastLayers;  // every layer but "Ignore Raycast"

    // ---- Pointers --------------------------------------------------------------------------
    void Register(BasePointer& pointer);  // the last registered pointer is the one driven
    void Unregister(BasePointer& pointer);
    BasePointer* pointer() const;

    // ---- State -----------------------------------------------------------------------------
    SceneObject* currentObject() const;  // what the ray rests on, or null
    const std::optional<PointerRaycastResult>& currentHit() const { return hit_; }

    // The nearest hit of a ray (unit direction) from `eye`, as Process casts it; interactive
    // tells whether the object hit takes pointer clicks (a Button on it or above it).
    std::optional<PointerRaycastResult> Cast(const Camera& eye, float maxDistance, bool& interactive);

    // Runs the click action of the button on `target` (a press through the event system, as
    // a pointer click would). False when `target` carries no usable button.
    static bool SendPointerClick(SceneObject& target);

private:
    void Leave();

    Ref<BasePointer> pointer_;
    Ref<SceneObject> current_;
    bool hovering_ = false;
    std::optional<PointerRaycastResult> hit_;
    std::vector<Canvas*> canvases_;  // reused, so a frame allocates nothing
};

}  // namespace sg
