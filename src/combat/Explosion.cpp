/*
 * Plays a particle burst and a sound at a given place, then switches its own object off once
 * enough frame time has passed.
 */
#include "combat/Explosion.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleBurst.h"

namespace sg {

void Explosion::OnCreate() {
    thisTransform = &transform();
    thisObject = &sceneObject();
    audioSource = GetComponent<AudioSource>();
    burst = GetComponent<ParticleBurst>();
    Deactivate();
}

void Explosion::Activate(const Vec3& position, const Quat& rotation) {
    thisObject->SetActive(true);
    thisTransform->SetPosition(position);
    thisTransform->SetRotation(rotation);
    if (burst) {
        // Stopped first, so that a burst still running starts over.
        burst->Stop();
        burst->Play();
    }
    if (audioSource) audioSource->Play();
    isActive = true;
}

void Explosion::Deactivate() {
    isActive = false;
    thisObject->SetActive(false);
}

void Explosion::OnFrame() {
    if (!isActive) return;
    disableTime += Time::deltaTime();
    // The first frame to pass 1.5 s ends it; exactly 1.5 does not.
    if (life < disableTime) {
        disableTime = 0.0f;
        Deactivate();
    }
}

}  // namespace sg
