#pragma once
// One builder per scene; RegisterScenes (Scenes.cpp) binds them to their names.

#include <memory>

namespace sg {

class PrepareProgress;
class Scene;

std::shared_ptr<void> PrepareSplashScene(PrepareProgress& progress);  // the sounds of the run

void BuildSplashScene(Scene& scene);                                    // "Splash"
void BuildLoadingScene(Scene& scene);                                   // "LoadingScene"
void BuildLoadingSceneVR(Scene& scene);                                 // "LoadingSceneVR"
void BuildMainMenuScene(Scene& scene);                                  // "MainMenu"
void BuildVRWarningScene(Scene& scene);                                 // "VRWarning"
std::shared_ptr<void> PreparePlaygameScene(PrepareProgress& progress);  // meshes, skies, sounds
void BuildPlaygameScene(Scene& scene);                                  // "Playgame"
// The same scene with a field of another size (benchmarks).
struct PlaygameSetup {
    int asteroids = 100;
};
void BuildPlaygameScene(Scene& scene, const PlaygameSetup& setup);

}  // namespace sg
