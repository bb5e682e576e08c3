#pragma once
// Keeps the sun flare one unit in front of the camera on the line to the Sun at the origin,
// facing the camera; sized (500 ÷ distance)^0.7 and tinted through "_TintColor" from black
// within 300 units of the Sun up to half intensity at 800 and beyond.

#include "platform/core/Component.h"

namespace sg {

class Material;
class MeshRenderer;

class LensFlareManager : public Component {
public:
    void OnStart() override;
    void OnLateFrame() override;

private:
    Transform* _cam = nullptr;
    Material* _mat = nullptr;
    MeshRenderer* renderer_ = nullptr;
};

}  // namespace sg
