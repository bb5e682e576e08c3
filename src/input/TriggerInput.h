#pragma once
// The play scene's trigger edges of one frame, read from the devices once, in the input step,
// before the gaze pointer and the craft act:
//   fire1Down()        the gamepad's "Fire1" went down in this frame
//   TakeMagnetClick()  the viewer's magnet clicked in this frame: true for the first taker only
//   recentre()         "Recenter" (R, the gamepad's north button) went down, or, in VR mode, the
//                      viewer's button (a touch on the screen) has been held for kLongPress
//   held()             "Fire1" or the viewer's button is held: what hold still flies by
// The pointer's hooks run before the craft's frame step, so with the magnet controller a click
// on something the pointer acts on is the pointer's (a shot, a press) and any other click is
// the craft's (its automatic flight on or off). A click nobody takes in its frame is dropped.
// The shoot zone of normal mode is VRUIButton's, written in the same step.

#include "platform/core/Component.h"

namespace sg {

class TriggerInput : public Component {
public:
    void OnInput() override;

    bool fire1Down() const { return fire1Down_; }
    bool TakeMagnetClick();
    bool recentre() const { return recentre_; }
    bool held() const { return held_; }

    // Real seconds. With hold still on, a held viewer button flies the craft, so it recentres
    // only by the keyboard or the gamepad then.
    static constexpr float kLongPress = 0.8f;

private:
    bool fire1Down_ = false;
    bool magnetClick_ = false;
    bool recentre_ = false;
    bool held_ = false;
    float pressed_ = 0.0f;     // seconds the viewer's button has been held
    bool pressTaken_ = false;  // this press has recentred already
};

}  // namespace sg
