#include "frame/MixedVRCamera.h"

#include "game/GameGlobal.h"
#include "input/XRSupportUtil.h"
#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/xr/XR.h"

namespace sg {

void MixedVRCamera::OnCreate() {
    if (GameGlobal::gameMode == Enums::GameMode::vr) {
        // Disabled, it never starts nor runs: VR mode keeps the camera exactly as it is.
        SetEnabled(false);
        return;
    }
    thisTransform = &transform();
    vrCamera = GetComponent<Camera>();
    if (vrCamera) vrCamera->SetFieldOfView(fieldOfView);
}

void MixedVRCamera::OnStart() { StartSequence(LoadVRMode(GameGlobal::gameMode == Enums::GameMode::vr)); }

Sequence MixedVRCamera::LoadVRMode(bool vrMode) {
    XR::Get().SetEnabled(vrMode);
    co_await NextFrame();
    if (!vrMode) {
        XRSupportUtil::Recenter();
        // Stereo rendering may have left its per-eye aspect behind.
        if (vrCamera) vrCamera->ResetAspect();
    }
}

void MixedVRCamera::OnFrame() {
    if (XRSupportUtil::IsXREnabled() || Application::Get().isEditor()) return;
    thisTransform->SetLocalRotation(XRSupportUtil::GetXRNodeCenterEyeLocalRotation());
}

}  // namespace sg
