/*
 * Forwards a component's requests to its owner's world, tagging sequences with the component's id
 * so they can be stopped together.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace sg {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, only the flag changes.
    if (owner_) owner_->world().RefreshLive(*this);
}

void Component::StartSequence(Sequence sequence) {
    owner_->world().sequences().Start(std::move(sequence), id());
}

void Component::StopAllSequences() { owner_->world().sequences().StopOwnedBy(id()); }

}  // namespace sg
