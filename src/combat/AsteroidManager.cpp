#include "combat/AsteroidManager.h"

#include "combat/Asteroid.h"
#include "combat/Player.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace sg {

void AsteroidManager::OnStart() {
    distanceToSpawn = range * distanceSpawn;
    asteroidScript.reserve(asteroids.size());
    for (Transform* t : asteroids) {
        Asteroid* a = t->sceneObject().GetComponent<Asteroid>();
        asteroidScript.push_back(a);
        // Around the craft's last recorded position: the origin if it has not run a frame yet.
        const Vec3 position = player->GetPosition() + Random::OnUnitSphere() * distanceToSpawn;
        const float scale = Random::Range(minAsteroidScale, maxAsteroidScale) * scaleMultiplier;
        a->InitializeAsteroid(player, range);
        a->Activate(position, scale);
    }
}

}  // namespace sg
