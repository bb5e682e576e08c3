#pragma once
// More on the radar than the fighters: the asteroids and the fighters' bolts within its range,
// on markers of their own shape and colour (fighter, rock, bolt), so the kinds can be told
// apart without their colours. The markers are a fixed pool per kind, given to the contacts in
// range in list order; the rest are hidden. Placement is the fighters' (RadarRender).

#include <vector>

#include "platform/core/Component.h"

namespace sg {

class Asteroid;
class EnemyLaser;
class Player;
class SceneObject;
class Transform;

class RadarContacts : public Component {
public:
    Player* player = nullptr;
    std::vector<Asteroid*> asteroids;
    std::vector<EnemyLaser*> bolts;
    std::vector<Transform*> asteroidMarkers;  // children 0 line, 1 stalk, 2 blip, as the fighters'
    std::vector<Transform*> boltMarkers;
    float maxRange = 3000.0f;  // the radar's scale

    void OnFrame() override;

private:
    template <class T>
    void Show(const std::vector<T*>& contacts, const std::vector<Transform*>& markers);
};

}  // namespace sg
