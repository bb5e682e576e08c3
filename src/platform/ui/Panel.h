#pragma once
// Marks an object as a UI panel (a screen or box that is shown and hidden as a whole), so
// state dumps and tests can tell which panels are showing.

#include "platform/core/Component.h"

namespace sg {

class Panel : public Component {};

}  // namespace sg
