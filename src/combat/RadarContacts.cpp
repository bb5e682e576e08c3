/*
 * Shows the active asteroids and bolts near the craft, filling each marker pool from the front
 * every frame and hiding the rest.
 */
#include "combat/RadarContacts.h"

#include "combat/Asteroid.h"
#include "combat/EnemyLaser.h"
#include "combat/Player.h"
#include "combat/RadarRender.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sg {

void RadarContacts::OnFrame() {
    Show(asteroids, asteroidMarkers);
    Show(bolts, boltMarkers);
}

template <class T>
void RadarContacts::Show(const std::vector<T*>& contacts, const std::vector<Transform*>& markers) {
    const Vec3 p = player->GetPosition();
    const RadarRender::Frame radar(transform());
    size_t used = 0;
    // Once the markers run out, later contacts are skipped: with ten in range and six markers, the
    // last four go unseen.
    for (size_t i = 0; i < contacts.size() && used < markers.size(); ++i) {
        if (!contacts[i]->isActive) continue;
        const Vec3 r = contacts[i]->transform().position() - p;
        if (!(glm::dot(r, r) < RadarRender::enemyRangeSquared)) continue;
        Transform& m = *markers[used++];
        if (!m.sceneObject().activeSelf()) m.sceneObject().SetActive(true);
        // The offset becomes radar units: 600 units away at a maxRange of 3000 is 0.2 from the
        // centre.
        RadarRender::PlaceMarker(radar, r / maxRange, m, m.GetChild(0), m.GetChild(1), m.GetChild(2));
    }
    for (; used < markers.size(); ++used)
        if (markers[used]->sceneObject().activeSelf()) markers[used]->sceneObject().SetActive(false);
}

}  // namespace sg
