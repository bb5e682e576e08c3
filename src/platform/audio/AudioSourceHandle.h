#pragma once
// A source slot of the AudioSystem: index plus generation, so a handle kept after its source
// was freed is caught instead of reaching whichever source took the slot next.

#include "platform/core/Handle.h"

namespace sg {

struct AudioSourceTag;
using AudioSourceHandle = Handle<AudioSourceTag>;

}  // namespace sg
