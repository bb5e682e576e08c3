#pragma once
// Base of scene objects and components: a process-wide identity (slot index + generation) that
// lets a Ref<T> notice its target was destroyed, the way a stale handle is caught.

#include <cstdint>

namespace sg {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    static bool IsAlive(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace sg
