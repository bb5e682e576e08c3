#pragma once
// Every scene of the game, registered by name with its builder. "Splash" comes first.

namespace sg {

class SceneManager;

void RegisterScenes(SceneManager& scenes);

}  // namespace sg
