#pragma once
// Every change of scene goes through a loading screen: the scene to come is kept in
// GameGlobal::sceneName, and the loading screen loads it. The play scene is entered through the
// loading screen of the display mode ("LoadingSceneVR" in VR mode, which turns stereo on);
// every other scene through "LoadingScene".

#include <string>

namespace sg {

class SceneFlow {
public:
    static void GoTo(const std::string& scene);
    static void GoToByDisplayMode(const std::string& scene);
};

}  // namespace sg
