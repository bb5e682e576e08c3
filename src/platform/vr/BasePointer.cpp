#include "platform/vr/BasePointer.h"

#include "platform/vr/GazeInputModule.h"

namespace sg {

void BasePointer::OnStart() {
    started_ = true;
    GazeInputModule::Get().Register(*this);
}

void BasePointer::OnEnable() {
    // The first enable waits for OnStart, as the pointer's own set-up may run there first.
    if (started_) GazeInputModule::Get().Register(*this);
}

void BasePointer::OnDisable() { GazeInputModule::Get().Unregister(*this); }

}  // namespace sg
