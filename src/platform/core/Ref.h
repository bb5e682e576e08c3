#pragma once
// A weak reference to a scene object or component. It reads as empty once its target is
// destroyed (scene unload, Destroy), so statics that outlive scenes may safely hold one.

#include <type_traits>

#include "platform/core/Object.h"

namespace sg {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target), id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace sg
