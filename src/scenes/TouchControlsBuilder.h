#pragma once
// The on-screen controls of normal mode, for the play scene's builder: the floating joystick
// (left half), the shoot zone's image (lower right), touch look on the given pivot and the
// shoot zone itself wired to the gaze pointer. Call it in either mode: in VR mode the joystick
// and touch look switch themselves off.
//
//   TouchControls tc = BuildTouchControls(scene, {.lookPivot = &rig, .gazeReticlePointer = &pointer});
//   player.uiMobileJoystick = tc.joystick;

namespace sg {

class GazeReticlePointer;
class Scene;
class TouchLook;
class Transform;
class UIMobileJoystick;
class VRUIButton;

struct TouchControlsRefs {
    Transform* lookPivot = nullptr;  // what a drag on the right half turns; none: no touch look
    GazeReticlePointer* gazeReticlePointer = nullptr;  // whose isShootButton the shoot zone sets
};

struct TouchControls {
    UIMobileJoystick* joystick = nullptr;  // the craft's uiMobileJoystick
    TouchLook* touchLook = nullptr;        // null without a look pivot
    VRUIButton* shootZone = nullptr;
};

TouchControls BuildTouchControls(Scene& scene, const TouchControlsRefs& refs);

}  // namespace sg
