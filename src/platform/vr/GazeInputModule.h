#pragma once
// Casts the gaze ray and drives the registered pointer's hooks. The ray starts at the head
// camera's position (the main camera) and runs along its forward direction up to the
// pointer's MaxPointerDistance(): against the collision world (every layer in the camera's
// event mask, triggers included) and against world-space and camera-plane canvases; the
// nearest hit wins.
//
// Engine, each frame after the fixed steps and before OnFrame:
//   gaze.Process();
// So with the magnet controller the pointer acts on a click before the craft sees it.

#include <optional>

#include "platform/core/Ref.h"
#include "platform/vr/BasePointer.h"

namespace sg {

class Button;

class GazeInputModule {
public:
    static GazeInputModule& Get();  // an idle instance when none is installed
    static void Install(GazeInputModule* module);

    void Process();  // once a frame (engine)

    // ---- Pointers --------------------------------------------------------------------------
    void Register(BasePointer& pointer);  // the last registered pointer is the one driven
    void Unregister(BasePointer& pointer);
    BasePointer* pointer() const;

    // ---- State -----------------------------------------------------------------------------
    SceneObject* currentObject() const;  // what the ray rests on, or null
    const std::optional<PointerRaycastResult>& currentHit() const { return hit_; }

    // Runs the click action of the button on `target` (a press through the event system, as
    // a pointer click would). False when `target` carries no usable button.
    static bool SendPointerClick(SceneObject& target);

private:
    Ref<BasePointer> pointer_;
    Ref<SceneObject> current_;
    std::optional<PointerRaycastResult> hit_;
};

}  // namespace sg
