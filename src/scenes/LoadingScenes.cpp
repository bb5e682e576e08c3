// "LoadingScene" and "LoadingSceneVR": the screens every scene change passes through. Same
// layout; only the loader differs (the VR one turns stereo on in VR mode).

#include "frame/SceneLoader.h"
#include "frame/SceneLoaderVR.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/MainCamera.h"
#include "scenes/SceneBuilders.h"

namespace sg {

namespace {

template <class Loader>
void BuildLoadingScene(Scene& scene, CanvasRenderMode mode) {
    const Vec4 background(0.01f, 0.02f, 0.05f, 1.0f);
    AddMainCamera(scene, {.background = background, .tracked = true});

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas", mode);
    if (mode == CanvasRenderMode::CameraPlane) canvas.SetPlaneDistance(2.0f);
    Transform& root = canvas.transform();
    // A flat screen's background; in the viewer the camera's clear is, so panels in the world
    // beyond the canvas (an ad's banner) are seen.
    if (mode != CanvasRenderMode::CameraPlane)
        ui.AddImage(root, {.name = "Background", .anchor = Anchor::Fill, .color = background});
    ui.AddText(root, {.name = "Title",
                      .offset = {0, 150},
                      .size = {1000, 120},
                      .text = "SPACE GAZE",
                      .fontSize = 72,
                      .color = Vec4(0.85f, 0.9f, 1.0f, 1.0f)});
    // Left-aligned and set right of centre, so the word stays put as its dots grow.
    Text& label = ui.AddText(root, {.name = "lblLoading",
                                    .offset = {185, -10},
                                    .size = {600, 70},
                                    .text = "Loading",
                                    .fontSize = 44,
                                    .align = TextAnchor::MiddleLeft});
    Slider& bar = ui.AddSlider(root, {.name = "sliderLoading",
                                      .offset = {0, -90},
                                      .size = {720, 22},
                                      .fill = Vec4(0.25f, 0.65f, 1.0f, 1.0f),
                                      .background = Vec4(0.12f, 0.14f, 0.2f, 1.0f)});

    Loader& loader = scene.CreateObject("SceneLoader").template AddComponent<Loader>();
    loader.sliderLoading = &bar;
    loader.lblLoading = &label;
}

}  // namespace

// The explicit template argument selects the two-parameter template above, not this function of
// the same name.
void BuildLoadingScene(Scene& scene) {
    BuildLoadingScene<SceneLoader>(scene, CanvasRenderMode::ScreenOverlay);
}
void BuildLoadingSceneVR(Scene& scene) {
    BuildLoadingScene<SceneLoaderVR>(scene, CanvasRenderMode::CameraPlane);
}

}  // namespace sg
