#pragma once
// One of the play scene's backdrops (the director shows exactly one): a sky that stays at
// infinity round the head camera, and the light that comes with it. In the combat its distant
// sun lights the rocks and fighters from `sunDirection`; in the tour the Sun at the origin
// does. Leaving the scene gives the renderer its light back as it was.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SpaceEnvironment : public Component {
public:
    Vec3 sunDirection{0.0f, 0.0f, 1.0f};  // toward the light, in the combat
    Vec3 sunColor{1.0f, 0.97f, 0.9f};
    Vec3 ambient{0.06f, 0.06f, 0.08f};

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;  // after every move of the frame: the sky sits on the camera

private:
    Vec3 savedSunColor{1.0f}, savedSunPosition{0.0f}, savedAmbient{0.0f};
    bool lit = false;
};

}  // namespace sg
