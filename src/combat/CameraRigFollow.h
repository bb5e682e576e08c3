#pragma once
// Carries the head-camera rig with the craft. The rig is not the craft's child: in VR mode the
// craft takes the head's rotation, which would turn the camera again through the parent. So
// the rig takes only the craft's position there; in normal mode, where the craft turns only
// when something steers it (the tour's viewer), the rotation too.

#include "platform/core/Component.h"

namespace sg {

class Transform;

class CameraRigFollow : public Component {
public:
    Transform* target = nullptr;  // the craft

    void OnStart() override;
    void OnLateFrame() override;

private:
    void Follow();
};

}  // namespace sg
