/*
 * Holds one object's state and gives typed access to its components. AddComponent builds the
 * component, derives from its type which per-frame hooks it overrides, and passes both to Attach.
 * The lookup templates search components_ by dynamic_cast and, where asked, go down through the
 * children of the Transform. World also works on the private members directly, for example when it
 * moves an object to another scene.
 */
#pragma once
// An object of a scene: name, tag, layer, active flag, a Transform and components.
// Objects are made by Scene::CreateObject (or World::CreateObject at run time) and owned by
// their scene; Destroy only marks them, the world removes them at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace sg {

class Component;
class Scene;
class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    // ---- Identity ------------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Keeps the low five bits, so a layer outside 0 to 31 wraps instead of being clamped: 32
    // becomes 0 and -1 becomes 31.
    void SetLayer(int layer) { layer_ = layer & 31; }

    // ---- Activation ----------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- Place ---------------------------------------------------------------------------------
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }
    void SurviveSceneLoads();  // the object (a root) stays when another scene is loaded
    bool survivesSceneLoads() const { return survives_; }
    bool isMarkedForDestroy() const { return destroyMarked_; }

    // ---- Components ----------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    // hooks comes from HookMaskOf<T>; it is passed in because the concrete type is known only
    // inside AddComponent.
    Component& Attach(std::unique_ptr<Component> c, uint32_t hooks);
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void RefreshActive();

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // World::RefreshLive reads this flag, not activeSelf_, to decide whether a component is live.
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    // Set by World::MarkDestroy, which ignores a second request. World's finds skip a marked
    // object although it still exists; its children are not marked with it.
    bool destroyMarked_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Which per-frame hooks a class overrides, decided at compile time.
template <class T>
constexpr uint32_t HookMaskOf();

}  // namespace sg

#include "platform/core/Component.h"

namespace sg {

// Naming an inherited member gives a pointer typed by the class that declares it, so &T::OnInput
// is a void (Component::*)() until T or a class between them declares its own. A class that
// overrides only OnFrame and OnLateFrame gets kHookFrame | kHookLateFrame.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnInput), void (Component::*)()>) mask |= kHookInput;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        mask |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnAfterRender), void (Component::*)(Camera&)>)
        mask |= kHookAfterRender;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerContact), void (Component::*)(Collider&)>)
        mask |= kHookTriggerContact;
    return mask;
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties c; the component keeps its heap address, so the reference
    // stays good.
    T& ref = *c;
    Attach(std::move(c), HookMaskOf<T>());
    return ref;
}

// Goes in list order and the first match wins. T may be a base class, since the match is by
// dynamic_cast.
template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Appends depth first, an object's own components before its children's, and does not clear out
// beforehand.
template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
        child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace sg
