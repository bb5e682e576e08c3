/*
 * Recentring is delegated to the callback passed at construction, and the answer is false when
 * that callback is empty.
 */
#include "platform/xr/XRInputSubsystem.h"

#include <utility>

namespace sg {

XRInputSubsystem::XRInputSubsystem(std::function<bool()> recenter, uint32_t originMode)
    : recenter_(std::move(recenter)), originMode_(originMode) {}

bool XRInputSubsystem::TryRecenter() { return recenter_ ? recenter_() : false; }

}  // namespace sg
