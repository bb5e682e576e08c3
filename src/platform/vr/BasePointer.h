#pragma once
// The base of a gaze (or controller) pointer. The GazeInputModule casts the pointer's ray each
// frame and calls these hooks with what the ray hits first:
//
//   OnPointerEnter(result, interactive)   the first hit changed to a new object
//   OnPointerHover(result, interactive)   every frame while the ray stays on that object
//   OnPointerExit(previous)               the ray left an object (also when it now hits nothing)
//
// `interactive` tells whether the object hit takes pointer events (a UI button, or an object
// under one). A pointer registers with the module when it starts and leaves it when disabled.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SceneObject;

struct PointerRaycastResult {
    SceneObject* object = nullptr;  // the object hit (a collider's or a UI widget's)
    Vec3 worldPosition{0.0f};           // the hit point
    Vec3 worldNormal{0.0f};
    float distance = 0.0f;  // from the ray's origin
};

class BasePointer : public Component {
public:
    // ---- Hooks -----------------------------------------------------------------------------
    virtual void OnPointerEnter(const PointerRaycastResult& result, bool isInteractive) = 0;
    virtual void OnPointerHover(const PointerRaycastResult& result, bool isInteractive) = 0;
    virtual void OnPointerExit(SceneObject* previousObject) = 0;
    virtual void OnPointerClickDown() {}
    virtual void OnPointerClickUp() {}

    // ---- What the module asks ----------------------------------------------------------------
    virtual float MaxPointerDistance() const = 0;  // reach of the ray
    virtual void GetPointerRadius(float& enterRadius, float& exitRadius) const {
        enterRadius = 0.0f;
        exitRadius = 0.0f;
    }

    void OnStart() override;    // registers with the gaze module
    void OnEnable() override;   // again after a disable
    void OnDisable() override;  // leaves it

private:
    bool started_ = false;
};

}  // namespace sg
