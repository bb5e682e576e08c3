#pragma once
// A bolt of the craft's volley, pooled by the Player. Only visual: the damage of a shot is
// dealt by the gaze pointer when it triggers.

#include "combat/LaserBolt.h"

namespace sg {

class PlayerLaser : public LaserBolt {};

}  // namespace sg
