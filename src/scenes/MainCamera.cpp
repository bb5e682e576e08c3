/*
 * Creates the tagged camera object, places it, adds its Camera and copies the description's
 * settings onto that component, which it returns by reference.
 */
#include "scenes/MainCamera.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sg {

Camera& AddMainCamera(Scene& scene, const MainCameraDesc& desc) {
    SceneObject& o = scene.CreateObject("Main Camera", desc.parent);
    o.SetTag("MainCamera");
    // With a rig the position is an offset in the rig's space; without one it is a world position.
    if (desc.parent) {
        o.transform().SetLocalPosition(desc.position);
    } else {
        o.transform().SetPosition(desc.position);
    }
    Camera& camera = o.AddComponent<Camera>();
    camera.clearFlags = desc.clear;
    camera.backgroundColor = desc.background;
    if (desc.farClipPlane > 0.0f) camera.SetFarClipPlane(desc.farClipPlane);
    camera.tracked = desc.tracked;
    return camera;
}

}  // namespace sg
