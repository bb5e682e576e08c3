#pragma once
// A fading ribbon behind a moving object (laser bolts). It remembers where the object was
// over the last `time` seconds of game time and is drawn facing the camera, narrowing and
// fading from the object back to the oldest point. Clear() starts the path afresh where the
// object is, for pooled objects that jump to a new place when they are reused.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"

namespace sg {

class TrailRenderer : public Component {
public:
    float time = 0.25f;       // seconds a point stays
    float startWidth = 0.3f;  // at the object
    float endWidth = 0.0f;    // at the oldest point
    Vec4 startColor{1.0f, 0.3f, 0.2f, 1.0f};
    Vec4 endColor{1.0f, 0.3f, 0.2f, 0.0f};
    float minVertexDistance = 0.5f;  // a new point only after moving this far
    float maxJump = 0.0f;            // > 0: a move farther than this between samples starts afresh
    // Radians: the ribbon is widened where it would look thinner than this, so a distant
    // streak still reads; its taper and fade stay as they are.
    float minAngularWidth = 0.0f;
    bool emitting = true;

    void Clear();  // the path starts again where the object is now
    int pointCount() const { return count_; }

    // The renderer samples the object once per frame and builds the ribbon per camera.
    void Sample(float now);
    void AppendGeometry(const Vec3& cameraPosition, float now, std::vector<ColorVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr int kMaxPoints = 48;
    struct Point {
        Vec3 position{0.0f};
        float time = 0.0f;
    };
    const Point& At(int i) const { return points_[(head_ + i) % kMaxPoints]; }  // 0 oldest

    std::array<Point, kMaxPoints> points_{};
    int head_ = 0;
    int count_ = 0;
    Handle<TrailRenderer> effect_;  // its place in the renderer's list while switched on
};

}  // namespace sg
