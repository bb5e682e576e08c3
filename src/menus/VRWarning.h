#pragma once
// The mode chooser: a notice with a phone sliding into a viewer in VR mode, a plain panel in
// normal mode, and from either the solar-system tour, the space combat or the way back. Each
// arrival asks the ad scheduler for an occasion.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class RectTransform;
class SceneObject;

class VRWarning : public Component {
public:
    // ---- Scene data --------------------------------------------------------------------------
    SceneObject* pnlVrMode = nullptr;
    SceneObject* pnlNormalMode = nullptr;
    RectTransform* imageMobile = nullptr;
    float speed = 1.0f;
    float lenght = 1.0f;  // travel of the picture, in its parent's units

    // ---- Bound to the panels' buttons --------------------------------------------------------
    void PlaySolarSystem();
    void PlaySpaceCombat();
    void MainMenu();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Play(bool combat);
    Sequence ShowAdvertising(bool showBanner);

    Vec3 startPosition{0.0f};
};

}  // namespace sg
