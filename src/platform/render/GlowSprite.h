#pragma once
// A soft additive light that always faces the camera: engine exhausts, nav lights, the hot core
// of a bolt. It is `size` world units across, but never less than `minAngle` radians of the
// view, so a light a kilometre off still shows as a few pixels. A brighter `core` of
// `coreShare` of the width is drawn over the halo. Drawn with the particles: nothing allocates.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"

namespace sg {

class GlowSprite : public Component {
public:
    float size = 1.0f;      // world units across
    float minAngle = 0.0f;  // radians across, at the least
    Vec4 color{1.0f, 0.6f, 0.3f, 1.0f};
    Vec4 coreColor{1.0f, 1.0f, 1.0f, 1.0f};
    float coreShare = 0.3f;  // 0: no core
    float pulse = 0.0f;      // 0…1: how deep the light's slow throb is (nav lights)
    float pulseRate = 1.0f;  // throbs per second

    // The renderer builds the sprite per camera.
    void AppendGeometry(const Vec3& cameraPosition, const Quat& cameraRotation, float now,
                        std::vector<ColorVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Handle<GlowSprite> effect_;  // its place in the renderer's list while switched on
};

}  // namespace sg
