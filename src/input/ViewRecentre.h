#pragma once
// Re-aims the view: on the frame's recentre (TriggerInput) the head's heading becomes forward
// again and the turns the player added on top (snap turns, touch look) are undone, so the view
// looks the way the craft faces. Sits on the object between the rig and the head.

#include "platform/core/Component.h"

namespace sg {

class TouchLook;
class TriggerInput;

class ViewRecentre : public Component {
public:
    TriggerInput* trigger = nullptr;  // scene data

    void Recentre();

    void OnCreate() override;
    void OnFrame() override;

private:
    TouchLook* touchLook = nullptr;
};

}  // namespace sg
