/*
 * Sends its object's position, forward and up to the AudioSystem each late frame.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"

namespace sg {

void AudioListener::OnLateFrame() {
    const Transform& t = transform();
    AudioSystem::Get().SetListener(t.position(), t.forward(), t.up());
}

}  // namespace sg
