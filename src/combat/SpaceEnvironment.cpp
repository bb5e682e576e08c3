/*
 * Lights the scene through the shared renderer while enabled, gives the previous light back when
 * disabled, and keeps its object centred on the main camera.
 */
#include "combat/SpaceEnvironment.h"

#include "game/GameGlobal.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace sg {

namespace {
// Far enough that the light's direction does not change as the craft flies about.
constexpr float kSunDistance = 1.0e6f;
}  // namespace

void SpaceEnvironment::OnEnable() {
    Renderer& r = Renderer::Get();
    // Saved before anything is overwritten, as OnDisable restores these values.
    savedSunColor = r.sunColor();
    savedSunPosition = r.sunPosition();
    savedAmbient = r.ambient();
    lit = true;
    const bool tour = GameGlobal::sceneType == Enums::SceneType::solarSysytem;
    // The tour has its light at the origin. Elsewhere sunDirection must not be zero, as it cannot
    // be normalised.
    r.SetSunPosition(tour ? Vec3(0.0f) : glm::normalize(sunDirection) * kSunDistance);
    r.SetSunColor(sunColor);
    r.SetAmbient(ambient);
    OnLateFrame();
}

void SpaceEnvironment::OnDisable() {
    if (!lit) return;
    Renderer& r = Renderer::Get();
    r.SetSunColor(savedSunColor);
    r.SetSunPosition(savedSunPosition);
    r.SetAmbient(savedAmbient);
    lit = false;
}

void SpaceEnvironment::OnLateFrame() {
    // Only the position follows, so turning the head still looks round the surroundings.
    if (const Camera* cam = Camera::main()) transform().SetPosition(cam->transform().position());
}

}  // namespace sg
