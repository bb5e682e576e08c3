#pragma once
// The player's craft, tagged "Player": the character controller that carries the view through
// the play scene. Each frame it records its position (which the director, the fighters, the
// asteroids, the radar and the gaze pointer read), flies by the display mode and controller,
// and keeps the audio manager's object with it so every sound is heard from the craft. It
// fires volleys from its bolt pool when the gaze pointer triggers a shot, and takes hits:
// enemy bolts cost health by difficulty, touching a fighter (or, in the combat, an asteroid)
// ends the game.
//
// NOTE: in VR mode the craft takes the head camera's world rotation, so the camera rig must
// not be a descendant of the craft (the rotation would feed back into itself).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class AudioManager;
class CharacterController;
class Explosion;
class InGameHUD;
class PlayerLaser;
class Transform;
class TriggerInput;
class UIMobileJoystick;
class VRManager;

class Player : public Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Transform* vrCamera = nullptr;           // shots' origin and axes; the craft's heading in VR
    Transform* vrCameraContainer = nullptr;  // the camera's rig; nothing here moves it
    std::vector<PlayerLaser*> laser;         // the bolt pool (at least one when laserPoints is not empty)
    std::vector<Vec3> laserPoints;           // muzzles in the camera's frame: right, up, forward
    UIMobileJoystick* uiMobileJoystick = nullptr;  // steers in normal mode; may be missing
    Explosion* explosion = nullptr;                // shown at the craft at game over
    TriggerInput* trigger = nullptr;               // the frame's magnet click, if the gaze pointer left it
    InGameHUD* hud = nullptr;                      // these three: the scene's own, else their Instance
    VRManager* director = nullptr;
    AudioManager* audio = nullptr;

    // ---- Operations ----------------------------------------------------------------------------
    void Shoot(const Vec3& pos);  // one volley, if shooting is on; `pos` (the aimed point) is unused
    Vec3 GetPosition() const { return thisPosition; }
    bool GetIsAutoWalk() const { return isAutoWalk; }
    void SetIsAutoWalk(bool value) { isAutoWalk = value; }
    bool GetIsShooting() const { return isShooting; }
    void SetIsShooting(bool value) { isShooting = value; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTriggerContact(Collider& other) override;

private:
    void Damage();
    void GameOver();
    void Fly(const Vec3& localDirection);  // turned from the camera's frame, × 1.5
    // The player's hold still with the automatic controller: it flies only while the trigger is held.
    static bool HoldsStill();

    Transform* thisTransform = nullptr;
    Vec3 thisPosition{0.0f};  // frozen during game over
    CharacterController* characterController = nullptr;
    Transform* characterControllerTransform = nullptr;
    float speed = 0.0f;  // the forward input of this frame
    bool magnetDetectionEnabled = true;
    int laserCounter = 0;
    Transform* audioManagerTransform = nullptr;
    bool isAutoWalk = true;
    bool isShooting = true;
};

}  // namespace sg
