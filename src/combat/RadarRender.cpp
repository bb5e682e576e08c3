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
    const Frame radar(*thisTransform);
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
        PlaceMarker(radar, r / maxRange, *marker[i], *markerChild0[i], *markerChild1[i], *markerChild2[i]);
    }
}

RadarRender::Frame::Frame(const Transform& radar)
    : toLocal(MathUtil::Inverse(radar.rotation())), scale(radar.lossyScale()) {}

Vec3 RadarRender::Frame::Local(const Vec3& offset) const {
    const Vec3 d = toLocal * offset;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, scale.x), safeDiv(d.y, scale.y), safeDiv(d.z, scale.z)};
}

void RadarRender::PlaceMarker(const Frame& radar, const Vec3& v, Transform& marker, Transform& line,
                              Transform& stalk, Transform& blip) {
    // The blip at the contact's scaled offset, with the marker's origin.
    marker.SetLocalPosition(radar.Local(v));
    blip.SetLocalPosition(Vec3(0.0f));

    // The bearing line on the radar's plane, from the centre halfway out, lying flat along the
    // bearing (no bearing straight above or below, where it has no length).
    const float w = std::sqrt(v.x * v.x + v.z * v.z);
    const Vec3 ls = line.localScale();
    line.SetLocalScale({ls.x, w, ls.z});
    const float bearing = w > 0.0f ? std::atan2(v.x, v.z) * MathUtil::kRad2Deg : 0.0f;
    line.SetLocalPosition(radar.Local(Vec3(v.x * 0.5f, 0.0f, v.z * 0.5f) - v));
    line.SetLocalRotation(glm::normalize(radar.toLocal * MathUtil::Euler({90.0f, bearing, 0.0f})));

    // The stalk from the plane up or down to the blip.
    const Vec3 ss = stalk.localScale();
    stalk.SetLocalScale({ss.x, v.y, ss.z});
    stalk.SetLocalPosition(radar.Local(Vec3(0.0f, -v.y * 0.5f, 0.0f)));
}

}  // namespace sg
