#pragma once
// One builder per scene; RegisterScenes (Scenes.cpp) binds them to their names.

namespace sg {

class Scene;

void BuildSplashScene(Scene& scene);      // "Splash"
void BuildLoadingScene(Scene& scene);     // "LoadingScene"
void BuildLoadingSceneVR(Scene& scene);   // "LoadingSceneVR"

}  // namespace sg
