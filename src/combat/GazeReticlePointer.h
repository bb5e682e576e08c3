#pragma once
// The gaze pointer with the game's aiming rules. The gaze input module reports what the view's
// ray hits first; this decides what looking at it means and draws the reticle ring there:
//   - a fighter or an asteroid within 1500 units: aim; the controller's trigger shoots
//     (TargetShoot: a volley from the craft and the damage at once);
//   - a planet within 250 units, in the tour: the craft stops; the trigger starts its narration,
//     which stops when the gaze leaves;
//   - during game over, a button of the game-over panel: the trigger presses it;
//   - anything else: the craft flies on and stops shooting.
// Triggers by controller: automatic a dwell of gazeWaitTime real seconds, gamepad a press of
// "Fire1", magnetSensor a magnet click, manual the held shoot zone (isShootButton); the button
// kinds at most once per 0.2 s of game time.

#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/vr/BasePointer.h"

namespace sg {

class AudioManager;
class Material;
class Planet;
class Player;
class Transform;
class TriggerInput;

class GazeReticlePointer : public BasePointer {
public:
    // ---- Reticle -------------------------------------------------------------------------------
    static constexpr float RETICLE_MIN_INNER_ANGLE = 0.0f;  // degrees
    static constexpr float RETICLE_MIN_OUTER_ANGLE = 0.5f;
    static constexpr float RETICLE_GROWTH_ANGLE = 1.5f;  // on an interactive target
    static constexpr float RETICLE_DISTANCE_MIN = 0.45f;
    float maxReticleDistance = 20.0f;  // also the reach of the gaze ray
    int reticleSegments = 20;
    float reticleGrowthSpeed = 8.0f;
    int reticleSortingOrder = 32767;   // over everything
    Material* MaterialComp = nullptr;  // the ring's, from the object's renderer
    float ReticleInnerAngle = 0.0f;    // target angles, degrees
    float ReticleOuterAngle = 0.5f;
    float ReticleDistanceInMeters = 20.0f;
    float ReticleInnerDiameter = 0.0f;  // drawn, per unit of distance
    float ReticleOuterDiameter = 0.0f;

    // ---- Aiming --------------------------------------------------------------------------------
    Player* player = nullptr;
    TriggerInput* trigger = nullptr;  // the frame's gamepad and magnet edges; none, none fire
    AudioManager* audio = nullptr;    // the scene's own, else its Instance
    float gazeWaitTime = 1.0f;  // dwell of the automatic controller, real seconds; the player's at start
    static constexpr float fireRate = 0.2f;
    static constexpr float shootDistance = 1500.0f;
    static constexpr float shootDistanceSquared = 2250000.0f;
    static constexpr float planetDistance = 250.0f;
    static constexpr float planetDistanceSquared = 62500.0f;
    bool isShootButton = false;  // the on-screen shoot zone is held (VRUIButton writes it)

    // ---- Pointer hooks -------------------------------------------------------------------------
    void OnPointerEnter(const PointerRaycastResult& result, bool isInteractive) override;
    void OnPointerHover(const PointerRaycastResult& result, bool isInteractive) override;
    void OnPointerExit(SceneObject* previousObject) override;
    void OnPointerClickDown() override {}
    void OnPointerClickUp() override {}
    float MaxPointerDistance() const override { return maxReticleDistance; }
    void GetPointerRadius(float& enterRadius, float& exitRadius) const override;

    // ---- Operations ----------------------------------------------------------------------------
    void TargetShoot(SceneObject* go, Transform& targetObjectTransform, const Vec3& pos);
    bool SetPointerTarget(const Vec3& target, bool interactive);  // false without a transform
    float DwellFraction() const;  // 0…1 of the automatic dwell under way, for the ring's fill

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    bool RunTrigger();  // the controller's test; true when the action is to happen now
    void UpdateDiameters();
    void CreateReticleVertices();
    void SetRingColor(const Vec4& color);

    float gazeStartTime = 0.0f;  // real seconds since start-up
    bool magnetDetectionEnabled = true;
    float nextFire = 0.0f;  // game time
    Ref<Planet> lastPlanet;
    bool aiming = false;  // a dwell toward a shot or press is under way
};

}  // namespace sg
