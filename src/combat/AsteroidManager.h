#pragma once
// Scatters the scene's asteroids on a sphere around the craft when the play scene starts, each
// with its own size, orientation, spin and drift. The rocks then keep themselves in play.

#include <cstdint>
#include <vector>

#include "game/SingletonComponent.h"

namespace sg {

class Asteroid;
class Player;
class Transform;

class AsteroidManager : public SingletonComponent<AsteroidManager> {
public:
    // ---- Scene data and tuning -----------------------------------------------------------------
    Player* player = nullptr;
    int32_t targetAsteroidCount = 100;  // the field's size is the scene's: nothing reads this
    float range = 1000.0f;              // radius of the field around the craft
    float distanceSpawn = 0.95f;        // fraction of range for the first placement
    std::vector<Transform*> asteroids;  // each carries an Asteroid
    float minAsteroidScale = 0.1f;
    float maxAsteroidScale = 1.0f;
    float scaleMultiplier = 1.0f;
    int32_t activeAsteroidCount = 0;  // activations so far

    // No creation step of its own: the base's registers it and removes duplicates.
    void OnStart() override;

private:
    float distanceToSpawn = 0.0f;
    std::vector<Asteroid*> asteroidScript;
};

}  // namespace sg
