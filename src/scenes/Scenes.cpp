#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace sg {

void RegisterScenes(SceneManager& scenes) {
    // Scenes whose content has not been built yet load as empty scenes.
    for (const char* name : {"Splash", "LoadingScene", "LoadingSceneVR", "MainMenu", "VRWarning", "Playgame"})
        if (!scenes.IsRegistered(name)) scenes.Register(name, {nullptr, [](Scene&) {}});
}

}  // namespace sg
