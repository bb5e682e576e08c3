#pragma once
// A component with no fields and no behaviour: the craft's own flight flag (Player's
// isAutoWalk) does the walking; a scene may still carry this as a marker.

#include "platform/core/Component.h"

namespace sg {

class Autowalk : public Component {};

}  // namespace sg
