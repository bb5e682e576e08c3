#include "menus/BackdropSpin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace sg {

// About its own axes, composed on the right.
void BackdropSpin::OnFrame() {
    const Quat step = MathUtil::Euler(degreesPerSecond * Time::deltaTime() * axis);
    transform().SetLocalRotation(transform().localRotation() * step);
}

}  // namespace sg
