// "Splash": the first scene of a run. Holds the objects that live for the whole run
// (MainManager), and the logo that fades in and out before the main menu.

#include "audio/AudioSceneData.h"
#include "frame/Splash.h"
#include "frame/TakeScreenshot.h"
#include "game/MainManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneBuilders.h"

namespace sg {

std::shared_ptr<void> PrepareSplashScene(PrepareProgress&) {
    return std::make_shared<AudioSceneData::Clips>(AudioSceneData::LoadClips());
}

void BuildSplashScene(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    cameraObject.AddComponent<TakeScreenshot>();

    // Only this scene loads once per run, so the one MainManager and the one AudioManager live
    // here; both survive every later load.
    scene.CreateObject("MainManager").AddComponent<MainManager>();
    if (const auto* clips = scene.assets<AudioSceneData::Clips>()) AudioSceneData::Build(scene, *clips);

    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("Canvas");
    ui.MakeImage("Background", canvas.transform(), UiRect::Fill(), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    Image& logo = ui.MakeImage("imgLogo", canvas.transform(),
                               UiRect::Centered({0.0f, 20.0f}, {960.0f, 360.0f}), Vec4(1.0f), "logo");
    logo.SetPreserveAspect(true);

    Splash& splash = scene.CreateObject("Splash").AddComponent<Splash>();
    splash.imgLogo = &logo;
}

}  // namespace sg
