/*
 * Flies a pooled bolt: Activate places and shows it, and OnFrame ages and moves it until its life
 * is spent or the game leaves play.
 */
#include "combat/LaserBolt.h"

#include "game/GameGlobal.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"

namespace sg {

void LaserBolt::OnCreate() {
    thisTransform = &transform();
    thisObject = &sceneObject();
    trailRenderer = GetComponent<TrailRenderer>();
    // Taken once, so a later change of speed has no effect. The direction is read from the
    // transform each frame instead.
    velocity = speed * thisTransform->forward();
    Deactivate();
}

void LaserBolt::Activate(const Vec3& position, const Quat& rotation) {
    thisObject->SetActive(true);
    thisTransform->SetPosition(position);
    thisTransform->SetRotation(rotation);
    // A reused bolt must not draw a streak from where it was.
    if (trailRenderer) trailRenderer->Clear();
    isActive = true;
}

void LaserBolt::Deactivate() {
    if (trailRenderer) trailRenderer->Clear();
    isActive = false;
    thisObject->SetActive(false);
}

void LaserBolt::OnFrame() {
    if (GameGlobal::gameState != Enums::GameState::play) {
        Deactivate();
        return;
    }
    if (!isActive) return;
    disableTime += Time::deltaTime();
    // With a life of 1 and a speed of 3000 a fresh bolt covers roughly 3000 units.
    if (life < disableTime) {
        disableTime = 0.0f;
        Deactivate();
    }
    thisTransform->Translate(thisTransform->forward() * (glm::length(velocity) * Time::deltaTime()),
                             Space::World);
}

}  // namespace sg
