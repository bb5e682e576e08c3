#pragma once
// The play scene's trigger edges of one frame, read from the devices once, in the input step,
// before the gaze pointer and the craft act:
//   fire1Down()        the gamepad's "Fire1" went down in this frame
//   TakeMagnetClick()  the viewer's magnet clicked in this frame: true for the first taker only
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

private:
    bool fire1Down_ = false;
    bool magnetClick_ = false;
};

}  // namespace sg
