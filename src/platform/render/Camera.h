#pragma once
// A perspective camera on a scene object. Left-handed: it looks along its object's +z with +y
// up. The aspect follows the screen until someone sets it; ResetAspect() returns to that.
// While XR rendering is on, a camera marked `tracked` takes the head pose each frame and the
// renderer draws it once per eye.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class World;

enum class CameraClear : uint8_t { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    // ---- Projection --------------------------------------------------------------------------
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float aspect() const;  // width / height
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }  // follow the screen again
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }

    // ---- What it draws and when --------------------------------------------------------------
    float depth = 0.0f;  // cameras render in increasing depth
    CameraClear clearFlags = CameraClear::Skybox;
    Vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;  // layers it draws
    int eventMask = -1;                  // layers that get pointer events through it
    bool tracked = false;                // follows the head pose while XR is on

    // ---- Matrices and queries ----------------------------------------------------------------
    Mat4 worldToCameraMatrix() const;  // lookAtLH from the object's pose
    Mat4 projectionMatrix() const;     // perspectiveLH_NO
    Mat4 ProjectionMatrix(float aspect) const;
    // Screen points are pixels with the origin at the bottom left, y up.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;         // z: distance along the view axis
    Ray ViewportPointToRay(const Vec2& viewportPoint) const;  // 0…1 of the view

    // The first enabled camera tagged "MainCamera" in the current world, else null.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // The world's active cameras in drawing order: increasing depth, ties in enabling order.
    static void CollectDrawing(const World& world, std::vector<Camera*>& out);
    // Puts every tracked camera at the head pose (local to its parent). The engine calls it
    // after the XR tracking update while XR rendering is on.
    static void ApplyHeadPose(const Quat& headRotation, const Vec3& headPosition);

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;  // 0: the screen's
    float near_ = 0.3f;
    float far_ = 20000.0f;
};

}  // namespace sg
