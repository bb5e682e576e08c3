/*
 * Ties each scene name to an optional prepare step and a build step, and adds tour and option
 * fields to the state report.
 */
#include "scenes/Scenes.h"

#include "game/PlayerOptions.h"
#include "game/StateReport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SolarSystemBuilder.h"

namespace sg {

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Splash", {PrepareSplashScene, BuildSplashScene});
    scenes.Register("LoadingScene", {nullptr, BuildLoadingScene});
    scenes.Register("LoadingSceneVR", {nullptr, BuildLoadingSceneVR});
    scenes.Register("MainMenu", {nullptr, BuildMainMenuScene});
    scenes.Register("VRWarning", {nullptr, BuildVRWarningScene});
    // The field callbacks read static state, so they can be added before a scene is built.
    RegisterSolarStateFields();
    StateReport::AddField("options", [] { return PlayerOptions::Json(); });
    // BuildPlaygameScene is overloaded; the lambda picks the one-argument form.
    scenes.Register("Playgame", {PreparePlaygameScene, [](Scene& s) { BuildPlaygameScene(s); }});
}

}  // namespace sg
