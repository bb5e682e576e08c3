#pragma once
// A small typed handle to something a service owns: a slot index and the slot's generation,
// so a handle kept past the release of its slot is caught instead of naming a newer resident.
// Distinct tags make handles of different kinds distinct types.

#include <cstdint>

namespace sg {

template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    bool valid() const { return generation != 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const Handle&) const = default;
};

}  // namespace sg
