/*
 * Builds view and projection matrices from an object's pose, converts between screen points and
 * world rays, and keeps one process-wide list of cameras. OnEnable puts a camera in the list and
 * OnDisable or the destructor takes it out, so the static functions find cameras without searching
 * a scene. Matrices are computed anew at each call, so a moved object or resized screen shows in
 * the next query.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace sg {

namespace {
// Holds plain pointers, not owned, from all worlds together; main and CollectDrawing therefore
// filter by world.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

namespace {
// The application's screen is the one pointer positions are measured on, so rays agree with them.
Vec2 ScreenSize() {
    const Application& app = Application::Get();
    return Vec2(float(app.screenWidth()), float(app.screenHeight()));
}
}  // namespace

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Vec2 s = ScreenSize();
    return s.x / s.y;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    return glm::lookAtLH(p, p + q * Vec3(0, 0, 1), q * Vec3(0, 1, 0));
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    return glm::perspectiveLH_NO(fieldOfView_ * MathUtil::kDeg2Rad, aspectRatio, near_, far_);
}

Mat4 Camera::projectionMatrix() const { return ProjectionMatrix(aspect()); }

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    const Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vec2 ndc = v * 2.0f - 1.0f;
    // Depth -1 and 1 are the near and far planes under perspectiveLH_NO. The ray thus starts on
    // the near plane, not at the camera, and the view's centre (0.5, 0.5) becomes ndc (0, 0).
    Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray{Vec3(nearP), glm::normalize(Vec3(farP) - Vec3(nearP))};
}

Ray Camera::ScreenPointToRay(const Vec2& p) const { return ViewportPointToRay(p / ScreenSize()); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * view;
    // A point level with the camera has w = 0, which would make the division infinite. Points
    // behind keep a negative w and come out mirrored; the negative z returned tells them apart.
    if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 s = ScreenSize();
    return Vec3((ndc.x * 0.5f + 0.5f) * s.x, (ndc.y * 0.5f + 0.5f) * s.y, view.z);
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    World* world = &World::Current();
    for (Camera* c : Registry())
        if (&c->sceneObject().world() == world && c->sceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::CollectDrawing(const World& world, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (&c->sceneObject().world() == &world && c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable without the buffer std::stable_sort would allocate, and there are
    // only a few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

void Camera::ApplyHeadPose(const Quat& headRotation, const Vec3& headPosition) {
    for (Camera* c : Registry())
        if (c->tracked) {
            c->transform().SetLocalRotation(headRotation);
            c->transform().SetLocalPosition(headPosition);
        }
}

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    auto& r = Registry();
    // A second entry would draw the camera twice. Re-enabling appends at the end, which changes
    // its place among equal depths.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace sg
