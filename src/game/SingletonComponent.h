#pragma once
// Base of the scene-wide managers, reached through Instance: the live registered one, else the
// first active one in the loaded scenes, else a new object named after the class. Components a
// builder wires get the manager itself and reach it through Or(wired).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace sg {

template <class T>
class SingletonComponent : public Component {
public:
    static T& Instance();
    // The one the scene's builder handed over, else Instance (a scene built without it).
    static T& Or(T* wired) { return wired ? *wired : Instance(); }
    static bool IsDestroyed() { return !instance_; }

    // A subclass with a creation step of its own replaces this one (and so does not register).
    void OnCreate() override;
    void OnAppQuit() override { instance_.Reset(); }

private:
    static inline Ref<T> instance_;
};

template <class T>
T& SingletonComponent<T>::Instance() {
    if (T* live = instance_.get()) return *live;
    World& world = World::Current();
    instance_ = Ref<T>(world.FindObjectOfType<T>());
    if (T* found = instance_.get()) return *found;
    SceneObject& object = world.CreateObject(TypeName<T>());
    T& created = object.AddComponent<T>();
    // Its own creation step may already have registered it.
    if (!instance_) instance_ = Ref<T>(&created);
    return created;
}

template <class T>
void SingletonComponent<T>::OnCreate() {
    // Any live registered instance wins; the newcomer removes only itself, not its object.
    if (instance_) {
        SceneObject::Destroy(*this);
        return;
    }
    instance_ = Ref<T>(static_cast<T*>(this));
}

}  // namespace sg
