// "Splash": the first scene of a run. Holds the objects that live for the whole run
// (MainManager), and the logo that fades in and out before the main menu.

#include "audio/AudioSceneData.h"
#include "frame/Splash.h"
#include "frame/TakeScreenshot.h"
#include "game/MainManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/MainCamera.h"
#include "scenes/SceneBuilders.h"

namespace sg {

std::shared_ptr<void> PrepareSplashScene(PrepareProgress&) {
    return std::make_shared<AudioSceneData::Clips>(AudioSceneData::LoadClips());
}

void BuildSplashScene(Scene& scene) {
    AddMainCamera(scene, {}).sceneObject().AddComponent<TakeScreenshot>();

    // Only this scene loads once per run, so the one MainManager and the one AudioManager live
    // here; both survive every later load.
    scene.CreateObject("MainManager").AddComponent<MainManager>();
    if (const auto* clips = scene.assets<AudioSceneData::Clips>()) AudioSceneData::Build(scene, *clips);

    UiBuilder ui(scene);
    Transform& root = ui.MakeCanvas("Canvas").transform();
    ui.AddImage(root, {.name = "Background", .anchor = Anchor::Fill, .color = Vec4(0.0f, 0.0f, 0.0f, 1.0f)});
    Image& logo =
        ui.AddImage(root, {.name = "imgLogo", .offset = {0, 20}, .size = {960, 360}, .sprite = "logo"});
    logo.SetPreserveAspect(true);

    Splash& splash = scene.CreateObject("Splash").AddComponent<Splash>();
    splash.imgLogo = &logo;
}

void BuildRunObjects(World& world) {
    // Built as a scene is, so the audio manager's creation step sees the sources it was given.
    Scene& survivors = world.survivors();
    world.BeginBuild();
    survivors.CreateObject("MainManager").AddComponent<MainManager>();
    AudioSceneData::Build(survivors, AudioSceneData::LoadClips());
    world.EndBuild();
}

}  // namespace sg
