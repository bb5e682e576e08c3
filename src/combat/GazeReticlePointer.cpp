/*
 * Turns gaze events into aim state, and that state into shots, button presses and the look of the
 * ring. OnPointerEnter starts the dwell clock, OnPointerHover checks tag and range again and asks
 * RunTrigger whether to act, and OnPointerExit puts the ring, the craft's flags and the narration
 * back to rest. The events set only target angles and a distance; OnFrame eases the drawn ring
 * toward them. Entering, RunTrigger and DwellFraction share gazeStartTime, so a change to its
 * meaning must suit all three. The player must be set before gaze events arrive.
 */
#include "combat/GazeReticlePointer.h"

#include <cfloat>
#include <cmath>

#include "audio/AudioManager.h"
#include "combat/Asteroid.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "game/GameGlobal.h"
#include "game/Palette.h"
#include "game/PlayerOptions.h"
#include "input/TriggerInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/vr/GazeInputModule.h"
#include "solar/Planet.h"

namespace sg {

namespace {

bool GameIsOver() {
    return GameGlobal::gameState == Enums::GameState::gameOver ||
           GameGlobal::gameState == Enums::GameState::missionCompleted;
}

// Not the opposite of GameIsOver: in a state where neither holds, even a tagged target is handled
// like empty space.
bool Playing() { return GameGlobal::gameState == Enums::GameState::play; }

bool WithGamepad() { return GameGlobal::gameController == Enums::GameController::gamepad; }

// Real time, so a dwell does not depend on the game's time scale; the cooldown in nextFire uses
// game time, and the two must not be mixed.
float Now() { return Time::realtimeSinceStartup(); }

// The button of the game-over panel under the gaze: the object hit is a direct child of it.
SceneObject* ButtonParent(Transform& hit) {
    Transform* parent = hit.parent();
    // The gaze has to hit a child of the button: a hit on an object whose parent carries no Button
    // gives null and is ignored.
    if (!parent || !parent->sceneObject().GetComponent<Button>()) return nullptr;
    return &parent->sceneObject();
}

// Compared with squared limits, which saves the root: 1500 units is tested as 2250000.
float DistanceSquared(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void GazeReticlePointer::OnCreate() {
    ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE;
    ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE;
}

void GazeReticlePointer::OnStart() {
    BasePointer::OnStart();
    // Replaces whatever the scene set in gazeWaitTime with the player's own choice.
    gazeWaitTime = PlayerOptions::DwellSeconds();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        auto material = std::make_shared<Material>(ShaderKind::Reticle);
        renderer = &sceneObject().AddComponent<MeshRenderer>(nullptr, material);
    }
    renderer->SetSortingOrder(reticleSortingOrder);
    MaterialComp = &renderer->material();
    // Looks the renderer up again on the object, so it must come after the step above that adds a
    // missing one.
    CreateReticleVertices();
}

void GazeReticlePointer::CreateReticleVertices() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->SetMesh(MeshFactory::ReticleRing(reticleSegments));
}

void GazeReticlePointer::GetPointerRadius(float& enterRadius, float& exitRadius) const {
    enterRadius = 0.0f;
    // Comes to 2 × tan 1.5°, about 0.052, and changes with RETICLE_GROWTH_ANGLE.
    exitRadius = 2.0f * std::tan(RETICLE_GROWTH_ANGLE * MathUtil::kDeg2Rad);
}

void GazeReticlePointer::OnFrame() { UpdateDiameters(); }

void GazeReticlePointer::UpdateDiameters() {
    ReticleDistanceInMeters =
        MathUtil::Clamp(ReticleDistanceInMeters, RETICLE_DISTANCE_MIN, maxReticleDistance);
    // The angles are public, so values written from elsewhere are raised to the minimum here
    // before use.
    if (ReticleInnerAngle < RETICLE_MIN_INNER_ANGLE) ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE;
    if (ReticleOuterAngle < RETICLE_MIN_OUTER_ANGLE) ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE;
    // An angle becomes a diameter at unit distance: the resting 0.5° gives 2 × tan 0.25°, about
    // 0.0087, and the grown 2° about 0.035. Multiplied by the distance below, the ring keeps the
    // same apparent size near and far; at 20 m those are about 0.17 and 0.7.
    const float innerTarget = 2.0f * std::tan(ReticleInnerAngle * MathUtil::kDeg2Rad * 0.5f);
    const float outerTarget = 2.0f * std::tan(ReticleOuterAngle * MathUtil::kDeg2Rad * 0.5f);
    // The share of the remaining gap closed this frame: at 60 frames a second 8 / 60, about 0.13.
    // Unscaled time keeps the ring moving when game time is slowed or stopped.
    const float t = Time::unscaledDeltaTime() * reticleGrowthSpeed;
    ReticleInnerDiameter = MathUtil::Lerp(ReticleInnerDiameter, innerTarget, t);
    ReticleOuterDiameter = MathUtil::Lerp(ReticleOuterDiameter, outerTarget, t);
    if (!MaterialComp) return;
    MaterialComp->SetFloat("_InnerDiameter", ReticleInnerDiameter * ReticleDistanceInMeters);
    MaterialComp->SetFloat("_OuterDiameter", ReticleOuterDiameter * ReticleDistanceInMeters);
    MaterialComp->SetFloat("_DistanceInMeters", ReticleDistanceInMeters);
    // How far the dwell toward a shot or press has come, for a ring that fills up around it.
    MaterialComp->SetFloat("_DwellFraction", DwellFraction());
}

float GazeReticlePointer::DwellFraction() const {
    // The wait is tested here because the division below needs it above zero.
    if (!aiming || GameGlobal::gameController != Enums::GameController::automatic || gazeWaitTime <= 0.0f)
        return 0.0f;
    // After a button press gazeStartTime is FLT_MAX, so the quotient is hugely negative and the
    // clamp shows an empty ring.
    return MathUtil::Clamp01((Now() - gazeStartTime) / gazeWaitTime);
}

bool GazeReticlePointer::SetPointerTarget(const Vec3& target, bool interactive) {
    // A component always has its object's transform here, so there is no missing one to report.
    ReticleDistanceInMeters = MathUtil::Clamp(transform().InverseTransformPoint(target).z,
                                              RETICLE_DISTANCE_MIN, maxReticleDistance);
    if (interactive) {
        ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE + RETICLE_GROWTH_ANGLE;
        ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE + RETICLE_GROWTH_ANGLE;
    } else {
        ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE;
        ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE;
    }
    return true;
}

void GazeReticlePointer::SetRingColor(const Vec4& color) {
    if (MaterialComp) MaterialComp->SetColor("_Color", color);
}

bool GazeReticlePointer::RunTrigger() {
    switch (GameGlobal::gameController) {
        case Enums::GameController::automatic:
            // With a start at 10 s and a wait of 1 s, this passes on the first frame after 11 s.
            // FLT_MAX as the start can never be passed, which blocks a second press until
            // OnPointerEnter sets a new start.
            if (!(Now() > gazeStartTime + gazeWaitTime)) return false;
            // In play the shots repeat while the gaze stays; a button is pressed once per gaze.
            gazeStartTime = GameIsOver() ? FLT_MAX : Now();
            return true;
        case Enums::GameController::gamepad:
            // A press inside the cooldown is dropped, not kept: after a shot at 5.0 s, one at 5.1
            // s does nothing.
            if (!trigger || !trigger->fire1Down() || !(Time::time() > nextFire)) return false;
            nextFire = Time::time() + fireRate;
            return true;
        case Enums::GameController::magnetSensor:
            // Taking the click is its reset: the craft's step later in the frame cannot see it.
            return magnetDetectionEnabled && trigger && trigger->TakeMagnetClick();
        case Enums::GameController::manual:
            // Tests a held state, not an edge, so holding the zone repeats the shot, at most five
            // times per second of game time.
            if (!isShootButton || !(Time::time() > nextFire)) return false;
            nextFire = Time::time() + fireRate;
            return true;
    }
    return false;
}

void GazeReticlePointer::OnPointerEnter(const PointerRaycastResult& result, bool isInteractive) {
    if (!result.object) return;
    Transform& t = result.object->transform();
    if (GameIsOver()) {
        if (ButtonParent(t)) {
            SetPointerTarget(result.worldPosition, isInteractive);
            // Also makes the button ready again after a press, which left the start at FLT_MAX.
            gazeStartTime = Now();
            aiming = true;
            player->SetIsAutoWalk(false);
        }
        return;
    }
    // Tags are read from the root, since the object hit may be a part deep inside a fighter, rock
    // or planet.
    SceneObject& root = t.root()->sceneObject();
    if (Playing() && (root.CompareTag("Enemy") || root.CompareTag("Asteroid") || root.CompareTag("Planet"))) {
        if (DistanceSquared(player->GetPosition(), t.position()) < shootDistanceSquared) {
            gazeStartTime = Now();
            aiming = true;
            player->SetIsAutoWalk(true);
            player->SetIsShooting(true);
            SetPointerTarget(result.worldPosition, isInteractive);
        }
        return;
    }
    if (!WithGamepad()) {
        player->SetIsAutoWalk(true);
        player->SetIsShooting(false);
    }
}

void GazeReticlePointer::OnPointerHover(const PointerRaycastResult& result, bool isInteractive) {
    if (!result.object) return;
    Transform& t = result.object->transform();
    if (GameIsOver()) {
        if (SceneObject* button = ButtonParent(t)) {
            SetPointerTarget(result.worldPosition, isInteractive);
            SetRingColor(Palette::Current().reticleAim);
            if (RunTrigger()) GazeInputModule::SendPointerClick(*button);
        }
        return;
    }
    SceneObject& root = t.root()->sceneObject();
    const bool target = root.CompareTag("Enemy") || root.CompareTag("Asteroid");
    const bool planet = root.CompareTag("Planet");
    if (Playing() && (target || planet)) {
        if (target) {
            if (DistanceSquared(player->GetPosition(), t.position()) >= shootDistanceSquared) return;
            player->SetIsAutoWalk(true);
            player->SetIsShooting(true);
        } else {
            // Near a planet the craft stops, and the coming volley fires no bolt.
            if (DistanceSquared(player->GetPosition(), result.worldPosition) >= planetDistanceSquared) return;
            // Reached only when the point hit is nearer than 250 units. OnPointerEnter measures to
            // the object's own position with the 1500 limit, so a planet's size counts there but
            // not here.
            player->SetIsAutoWalk(false);
            player->SetIsShooting(false);
        }
        aiming = true;
        SetPointerTarget(result.worldPosition, isInteractive);
        SetRingColor(Palette::Current().reticleAim);
        // RunTrigger uses up the dwell, cooldown or click when it returns true, so it is asked
        // last, once tag and range have been accepted; asked earlier, it would lose the shot.
        if (RunTrigger()) TargetShoot(result.object, t, result.worldPosition);
        return;
    }
    // Empties the dwell ring, as DwellFraction gives 0 without an aim.
    aiming = false;
    player->SetIsAutoWalk(true);
    if (!WithGamepad()) player->SetIsShooting(false);
}

void GazeReticlePointer::OnPointerExit(SceneObject* /*previousObject*/) {
    ReticleDistanceInMeters = maxReticleDistance;
    ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE;
    ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE;
    aiming = false;
    player->SetIsAutoWalk(true);
    player->SetIsShooting(false);
    SetRingColor(Palette::Current().reticleRest);
    // lastPlanet is set only once a narration has been started, so leaving other objects does not
    // call StopPlanet. Clearing it lets the next planet, or the same one, be narrated.
    if (GameGlobal::sceneType == Enums::SceneType::solarSysytem && lastPlanet) {
        lastPlanet.Reset();
        AudioManager::Or(audio).StopPlanet();
    }
}

// Damage is dealt here directly, without waiting for a bolt to arrive, so each accepted trigger
// counts as one hit on the object under the gaze.
void GazeReticlePointer::TargetShoot(SceneObject* /*go*/, Transform& targetObjectTransform, const Vec3& pos) {
    player->Shoot(pos);
    SceneObject& root = targetObjectTransform.root()->sceneObject();
    if (root.CompareTag("Enemy")) {
        if (Enemy* e = root.GetComponent<Enemy>()) e->Damage();
        return;
    }
    if (root.CompareTag("Asteroid")) {
        if (Asteroid* a = root.GetComponent<Asteroid>()) a->Damage();
        return;
    }
    // The automatic trigger comes back here after each further dwell; the lastPlanet test keeps
    // that from starting the narration again while the gaze stays.
    if (GameGlobal::sceneType == Enums::SceneType::solarSysytem && root.CompareTag("Planet") && !lastPlanet) {
        if (Planet* p = root.GetComponent<Planet>()) {
            lastPlanet = Ref<Planet>(p);
            AudioManager::Or(audio).PlayPlanet(p->planetType);
        }
    }
}

}  // namespace sg
