#pragma once
// One builder per scene; RegisterScenes (Scenes.cpp) binds them to their names.

#include <memory>

namespace sg {

class PrepareProgress;
class Scene;
class World;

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

// What "Splash" leaves for the whole run (the unscaled clock, the audio manager with its sounds),
// for a run that starts at another scene.
void BuildRunObjects(World& world);

}  // namespace sg
