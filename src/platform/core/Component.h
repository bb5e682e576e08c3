#pragma once
// Behaviour attached to a SceneObject. The world calls the hooks in this order:
//
//   OnCreate        when added (after the whole scene is built, during a scene load)
//   OnEnable        right after OnCreate, and whenever it becomes enabled and active again
//   OnStart         once, before its first frame step, the first time it is enabled and active
//   OnInput         once per frame, right after the devices are read and before anyone acts:
//                   turns this frame's raw input into the game's own (trigger edges)
//   OnPhysicsStep   every fixed step (0.02 s of game time), before the collision world steps
//   OnTriggerContact  after the collision world stepped, for each trigger entered
//   OnFrame         once per frame
//   (sequences)     resumed after every OnFrame
//   OnLateFrame     once per frame, after every OnFrame and sequence
//   OnAfterRender   after a camera rendered
//   OnDisable       when disabled, deactivated or destroyed while enabled and active
//   OnAppQuit       when the app quits
//   OnDestroy       when destroyed (end of the frame of Destroy, or scene unload)
//
// The per-frame hooks cost nothing unless overridden: a component joins the OnInput, OnFrame,
// OnLateFrame, OnPhysicsStep or OnAfterRender list only if its class overrides that hook, and
// the collision world calls OnTriggerContact only on classes that override it.
// Overrides are public.

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace sg {

class SceneObject;
class Transform;
class Collider;
class Camera;

enum HookBits : uint32_t {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookAfterRender = 1u << 3,
    kHookTriggerContact = 1u << 4,  // no list: the collision world calls it per contact
    kHookInput = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool Overrides(HookBits hook) const { return (hooks_ & hook) != 0; }

    template <class T>
    T* GetComponent() const;

    void StartSequence(Sequence sequence);
    void StopAllSequences();

    // ---- Hooks ---------------------------------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnInput() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerContact(Collider&) {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnAfterRender(Camera&) {}
    virtual void OnDisable() {}
    virtual void OnAppQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class HookLists;

    SceneObject* owner_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and its object active in the hierarchy
    bool destroying_ = false;
    int32_t listSlot_[5] = {-1, -1, -1, -1, -1};  // place in each per-frame list
};

}  // namespace sg

#include "platform/core/SceneObject.h"

namespace sg {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace sg
