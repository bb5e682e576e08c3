#include "combat/RadarRender.h"

#include <cmath>

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sg {

void RadarRender::OnCreate() {
    thisTransform = &transform();
    for (Transform* m : marker) {
        markerObject.push_back(&m->sceneObject());
        markerChild0.push_back(&m->GetChild(0));
        markerChild1.push_back(&m->GetChild(1));
        markerChild2.push_back(&m->GetChild(2));
    }
}

void RadarRender::OnFrame() { UpdatePositionInRadar(); }

void RadarRender::UpdatePositionInRadar() {
    const Vec3 playerPosition = player->GetPosition();
    const Vec3 c = thisTransform->position();
    for (size_t i = 0; i < enemy.size(); ++i) {
        SceneObject& m = *markerObject[i];
        if (!enemy[i]->GetIsActive()) {
            m.SetActive(false);
            continue;
        }
        const Vec3 r = enemy[i]->GetPosition() - playerPosition;
        if (!(glm::dot(r, r) < enemyRangeSquared)) {
            m.SetActive(false);
            continue;
        }
        if (!m.activeSelf()) m.SetActive(true);
        PlaceMarker(c, r / maxRange, *marker[i], *markerChild0[i], *markerChild1[i], *markerChild2[i]);
    }
}

void RadarRender::PlaceMarker(const Vec3& c, const Vec3& v, Transform& marker, Transform& line,
                              Transform& stalk, Transform& blip) {
    const Vec3 b = c + v;
    marker.SetPosition(b);
    blip.SetPosition(b);

    const float w = std::sqrt(v.x * v.x + v.z * v.z);
    const Vec3 ls = line.localScale();
    line.SetLocalScale({ls.x, w, ls.z});
    const float bearing = v == Vec3(0.0f) ? 0.0f : MathUtil::EulerAngles(MathUtil::LookRotation(v)).y;
    const float rad = bearing * 3.1415927f / 180.0f;
    line.SetPosition(c + Vec3(w * 0.5f * std::sin(rad), 0.0f, w * 0.5f * std::cos(rad)));
    line.SetRotation(MathUtil::Euler({90.0f, bearing, 0.0f}));

    const Vec3 ss = stalk.localScale();
    stalk.SetLocalScale({ss.x, v.y, ss.z});
    stalk.SetPosition(b - Vec3(0.0f, v.y * 0.5f, 0.0f));
}

}  // namespace sg
