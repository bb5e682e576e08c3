/*
 * Turns input into flight, and contacts into damage or the end of the game. OnFrame stores the
 * position, moves the craft through the character controller and, in VR, copies the head's
 * rotation onto it; OnLateFrame then brings the audio object to the stored position. Contacts go
 * to Damage or straight to GameOver, which sets GameGlobal::gameState and so halts OnFrame.
 * Health, mode and state are shared through GameGlobal, while the HUD, audio manager and director
 * are called directly.
 */
#include "combat/Player.h"

#include "audio/AudioManager.h"
#include "combat/Asteroid.h"
#include "combat/EnemyLaser.h"
#include "combat/Explosion.h"
#include "combat/InGameHUD.h"
#include "combat/PlayerLaser.h"
#include "combat/VRManager.h"
#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "input/StickSnapTurn.h"
#include "input/TriggerInput.h"
#include "input/UIMobileJoystick.h"
#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/magnet/MagnetDetector.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

namespace sg {

namespace {

constexpr float kAutoWalkSpeed = 15.0f;
constexpr float kStickSpeed = 1.5f;  // per frame, in the camera's frame

// Health one enemy bolt takes.
int HitCost(Enums::GameDifficulty d) {
    // From a health of 100 this allows five hits on easy, four on medium and two on hard; the last
    // of them ends the game.
    switch (d) {
        case Enums::GameDifficulty::easy:
            return 20;
        case Enums::GameDifficulty::medium:
            return 25;
        case Enums::GameDifficulty::hard:
            return 50;
    }
    return 0;
}

}  // namespace

void Player::OnCreate() {
    thisTransform = &transform();
    characterController = GetComponent<CharacterController>();
    characterControllerTransform = characterController ? &characterController->transform() : nullptr;
}

void Player::OnStart() {
    Application::Get().SetTargetFrameRate(100);
    // No mouse messages to scene objects through the main camera (the gaze ray keeps a mask of
    // its own). There is no GUI layout pass here to switch off as well.
    if (Camera* main = Camera::main()) main->eventMask = 0;
    MagnetDetector::Enable(magnetDetectionEnabled);
    audioManagerTransform = &AudioManager::Or(audio).transform();
    InGameHUD::Or(hud).ShowUI(GameGlobal::sceneType == Enums::SceneType::spaceCombat);
}

void Player::OnFrame() {
    const Enums::GameState state = GameGlobal::gameState;
    if (state == Enums::GameState::gameOver) return;
    // Read before the move, so those who ask for the position this frame get the place the craft
    // started from.
    thisPosition = thisTransform->position();

    if (GameGlobal::gameMode == Enums::GameMode::vr) {
        if (state != Enums::GameState::play && state != Enums::GameState::missionCompleted) return;
        switch (GameGlobal::gameController) {
            case Enums::GameController::automatic:
            case Enums::GameController::magnetSensor:
                // The hold-still option needs a held trigger, and with no trigger object the craft
                // then stays where it is. A speed of 15 and a fixed step of 0.02 seconds give 0.3
                // units a frame.
                speed = isAutoWalk && (!HoldsStill() || (trigger && trigger->held())) ? kAutoWalkSpeed : 0.0f;
                // Once a frame by the fixed step, not by the frame's time: the pace follows the
                // frame rate (15 units a second at 50 frames a second).
                if (characterController)
                    characterController->Move(thisTransform->forward() * speed * Time::fixedDeltaTime());
                // Taken after the move, so a click starts or stops the flight from the next frame
                // on.
                if (magnetDetectionEnabled && trigger && trigger->TakeMagnetClick()) isAutoWalk = !isAutoWalk;
                break;
            case Enums::GameController::gamepad:
                // Auto-walk gates only the forward push; the sideways one below works without it.
                speed = isAutoWalk ? Input::Get().GetAxis("Vertical") : 0.0f;
                // With snap turn the stick's side push turns the view instead (StickSnapTurn).
                Fly(Vec3(StickSnapTurn::turnsWithStick() ? 0.0f : Input::Get().GetAxis("Horizontal"), 0.0f,
                         speed));
                break;
            case Enums::GameController::manual:
                break;
        }
        // Copied last, so the automatic flight above goes along the heading of the frame before.
        // vrCamera must be set in this mode.
        thisTransform->SetRotation(vrCamera->rotation());
        return;
    }

    if (!uiMobileJoystick) return;
    const Vec2 stick = uiMobileJoystick->moveDirection;
    if (stick.x == 0.0f && stick.y == 0.0f) return;
    Fly(Vec3(stick.x, 0.0f, isAutoWalk ? stick.y : 0.0f));
}

// The magnet controller shares the automatic one's flight code but is left out here, so the option
// does not affect it.
bool Player::HoldsStill() {
    return GameGlobal::gameController == Enums::GameController::automatic &&
           PlayerOptions::On(PlayerOptions::Option::holdStill);
}

// The camera's pitch counts too: pushing forward while looking up climbs. The direction is not
// normalised, so a full diagonal of (1, 1) moves about 2.1 units a frame instead of 1.5.
void Player::Fly(const Vec3& localDirection) {
    if (characterController)
        characterController->Move(vrCamera->TransformDirection(localDirection) * kStickSpeed);
}

void Player::OnLateFrame() {
    if (audioManagerTransform) audioManagerTransform->SetPosition(thisPosition);
}

void Player::OnTriggerContact(Collider& other) {
    SceneObject& o = other.sceneObject();
    if (o.CompareTag("Asteroid")) {
        // In the solar system scene a rock is only reset and costs nothing; in other scenes
        // touching one ends the game.
        if (GameGlobal::sceneType == Enums::SceneType::solarSysytem) {
            if (Asteroid* a = o.GetComponent<Asteroid>()) a->ResetAsteroid();
        } else {
            GameOver();
        }
    } else if (o.CompareTag("Enemy")) {
        GameOver();
    } else if (o.CompareTag("EnemyAttack")) {
        // One bolt hits once; it flies on until its life ends.
        other.SetEnabled(false);
        AudioManager::Or(audio).PlayArmorHit();
        Damage();
    }
}

void Player::Damage() {
    AudioManager::Or(audio).PlayPain();
    InGameHUD::Or(hud).SetPainColorAlpha(255.0f);
    GameGlobal::health -= HitCost(GameGlobal::gameDifficulty);
    InGameHUD::Or(hud).ShowHealth();
    // Tested after ShowHealth, which has already raised a negative health to 0, so both an exact
    // and an overshooting last hit end here.
    if (GameGlobal::health <= 0) GameOver();
}

void Player::GameOver() {
    GameGlobal::health = 0;
    InGameHUD::Or(hud).ShowDead();
    // From here OnFrame returns at once, which freezes the craft's flight and its reported
    // position.
    GameGlobal::gameState = Enums::GameState::gameOver;
    AudioManager::Or(audio).PlayDeadEffect();
    VRManager::Or(director).DisableAllEnemy();
    if (explosion) explosion->Activate(thisTransform->position(), thisTransform->rotation());
}

// Fires one bolt from each muzzle, all with the camera's rotation, so they fly parallel instead of
// meeting at the aimed point.
void Player::Shoot(const Vec3& /*pos*/) {
    if (!isShooting) return;
    const Vec3 origin = vrCamera->position();
    const Quat rotation = vrCamera->rotation();
    const Vec3 right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0),
               forward = rotation * Vec3(0, 0, 1);
    for (const Vec3& o : laserPoints) {
        if (laser.empty()) break;  // muzzles without bolts: the sound alone
        const Vec3 muzzle = origin + right * o.x + up * o.y + forward * o.z;
        laser[size_t(laserCounter)]->Activate(muzzle, rotation);
        // The counter carries over between volleys and wraps round the pool: with four muzzles and
        // six bolts, the first volley takes 0 to 3 and the next 4, 5, 0 and 1. A bolt still in
        // flight is reused when its turn comes, so the pool's size limits how many are seen at
        // once.
        laserCounter = (laserCounter + 1) % int(laser.size());
    }
    AudioManager::Or(audio).PlayFire();
}

}  // namespace sg
