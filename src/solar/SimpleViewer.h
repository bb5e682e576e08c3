#pragma once
// The free-flying viewer of the solar tour, run after every per-frame step (so the bodies have
// already moved this frame). It selects a body by a short click or tap, turns by pointer
// drags, rolls, flies with the movement axes, follows the selection (G), switches orbit
// drawing (O), steps the shared time scale by ten (= and -), and writes four status lines on
// the label "BtnLText".
//
// All its state but the press timer is static: one viewer drives the rig, and the values stay
// for the whole run, across scene loads.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace sg {

class SceneObject;
class SimpleSysObject;
class Text;

class SimpleViewer : public Component {
public:
    static inline float timeScale = 1.0f;  // read by every SimpleSysObject
    static inline float rotateSpeed = 4.0f;
    // Stepping stops at these bounds, so the scale never overflows to infinity or reaches zero.
    static constexpr float kMinTimeScale = 1e-9f;
    static constexpr float kMaxTimeScale = 1e9f;
    // The wheel's speed stays between these, so no burst of notches can stop the rig for good
    // (a factor of 0 or less) or fly it to infinity; the other way always brings it back.
    static constexpr float kMinMoveSpeed = 1e-3f;
    static constexpr float kMaxMoveSpeed = 1e7f;
    // A turn or roll of more than this in one frame is no device's input.
    static constexpr float kMaxTurnDegrees = 180.0f;
    static constexpr float kClickTime = 0.2f;    // a shorter press selects
    static constexpr float kFollowRadii = 3.0f;  // follow distance, in scaled equatorial radii

    // ---- For reports and tests -------------------------------------------------------------
    static SceneObject* selected() { return selectedObject.get(); }
    static SceneObject* followed() { return followObject.get(); }
    static float MoveSpeed() { return moveSpeed; }
    static void ResetStatics();  // back to the values of an app start
    // The flying speed after a frame's wheel input: × (1 + wheel), within the bounds above.
    static float StepMoveSpeed(float speed, float wheel);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Select();
    void Fly();
    void Follow();
    void WriteStatus();
    static bool IsLive(const Ref<SceneObject>& o);

    static inline float moveSpeed = 10.0f;
    static inline Ref<SceneObject> me;
    static inline Ref<SceneObject> selectedObject;
    static inline Ref<SceneObject> followObject;
    static inline Ref<SimpleSysObject> sysObj;
    static inline Vec3 followVector{0.0f};
    static inline Ref<Text> btnLText;
    float _mouseHeldTime = 0.0f;
};

}  // namespace sg
