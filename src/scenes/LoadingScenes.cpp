// "LoadingScene" and "LoadingSceneVR": the screens every scene change passes through. Same
// layout; only the loader differs (the VR one turns stereo on in VR mode).

#include "frame/SceneLoader.h"
#include "frame/SceneLoaderVR.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneBuilders.h"

namespace sg {

namespace {

template <class Loader>
void BuildLoadingScene(Scene& scene, CanvasRenderMode mode) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Vec4(0.01f, 0.02f, 0.05f, 1.0f);
    camera.tracked = true;

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas", mode);
    if (mode == CanvasRenderMode::CameraPlane) canvas.SetPlaneDistance(2.0f);
    ui.MakeImage("Background", canvas.transform(), UiRect::Fill(), Vec4(0.01f, 0.02f, 0.05f, 1.0f));
    ui.MakeText("Title", canvas.transform(), UiRect::Centered({0.0f, 150.0f}, {1000.0f, 120.0f}),
                "SPACE GAZE", 72, Vec4(0.85f, 0.9f, 1.0f, 1.0f));
    Text& label =
        ui.MakeText("lblLoading", canvas.transform(), UiRect::Centered({0.0f, -10.0f}, {600.0f, 70.0f}),
                    "Loading", 44, Vec4(1.0f), TextAnchor::MiddleLeft);
    label.rectTransform()->SetAnchoredPosition({185.0f, -10.0f});  // the word stays put as dots grow
    Slider& bar =
        ui.MakeSlider("sliderLoading", canvas.transform(), UiRect::Centered({0.0f, -90.0f}, {720.0f, 22.0f}),
                      Vec4(0.25f, 0.65f, 1.0f, 1.0f), Vec4(0.12f, 0.14f, 0.2f, 1.0f));

    Loader& loader = scene.CreateObject("SceneLoader").template AddComponent<Loader>();
    loader.sliderLoading = &bar;
    loader.lblLoading = &label;
}

}  // namespace

void BuildLoadingScene(Scene& scene) {
    BuildLoadingScene<SceneLoader>(scene, CanvasRenderMode::ScreenOverlay);
}
void BuildLoadingSceneVR(Scene& scene) {
    BuildLoadingScene<SceneLoaderVR>(scene, CanvasRenderMode::CameraPlane);
}

}  // namespace sg
