#pragma once
// A source slot of the AudioSystem: index plus generation, so a handle kept after its source
// was freed is caught instead of reaching whichever source took the slot next.

#include <cstdint>

namespace sg {

struct AudioSourceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live source
    explicit operator bool() const { return generation != 0; }
    bool operator==(const AudioSourceHandle&) const = default;
};

}  // namespace sg
