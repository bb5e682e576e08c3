/*
 * Stores the target scene's name before requesting a loading scene, so the name is already set
 * when that scene starts; the entry points differ only in the loading scene chosen.
 */
#include "game/SceneFlow.h"

#include "game/GameGlobal.h"
#include "platform/core/SceneManager.h"

namespace sg {

namespace {

void Load(const std::string& scene, const char* loadingScene) {
    GameGlobal::sceneName = scene;
    SceneManager::Get().LoadScene(loadingScene);
}

}  // namespace

void SceneFlow::GoTo(const std::string& scene) { Load(scene, "LoadingScene"); }

void SceneFlow::GoToByDisplayMode(const std::string& scene) {
    Load(scene, GameGlobal::gameMode == Enums::GameMode::vr ? "LoadingSceneVR" : "LoadingScene");
}

}  // namespace sg
