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

RadarRender::Frame::Frame(const Transform& radar) : toLocal(MathUtil::Inverse(radar.rotation())) {
    // Unturned, then unscaled (a flat axis maps to 0), as one matrix.
    const Vec3 s = radar.lossyScale();
    const glm::mat3 unturn = glm::mat3_cast(toLocal);
    for (int row = 0; row < 3; ++row) {
        const float inverse = s[row] != 0.0f ? 1.0f / s[row] : 0.0f;
        for (int col = 0; col < 3; ++col) toLocalOffset[col][row] = unturn[col][row] * inverse;
    }
}

Vec3 RadarRender::Frame::Local(const Vec3& offset) const { return toLocalOffset * offset; }

void RadarRender::PlaceMarker(const Frame& radar, const Vec3& v, Transform& marker, Transform& line,
                              Transform& stalk, Transform& blip) {
    // The blip at the contact's scaled offset, with the marker's origin.
    marker.SetLocalPosition(radar.Local(v));
    blip.SetLocalPosition(Vec3(0.0f));

    // The bearing line on the radar's plane, from the centre halfway out, lying flat (its length
    // along its local y) toward the bearing; straight above or below it has no length.
    const float w = std::sqrt(v.x * v.x + v.z * v.z);
    const Vec3 ls = line.localScale();
    line.SetLocalScale({ls.x, w, ls.z});
    line.SetLocalPosition(radar.Local(Vec3(v.x * 0.5f, 0.0f, v.z * 0.5f) - v));
    const Quat flat(0.70710677f, 0.70710677f, 0.0f, 0.0f);         // 90° about x
    const float bearing = w > 0.0f ? std::atan2(v.x, v.z) : 0.0f;  // radians, from +z toward +x
    line.SetLocalRotation(glm::normalize(radar.toLocal * glm::angleAxis(bearing, Vec3(0, 1, 0)) * flat));

    // The stalk from the plane up or down to the blip.
    const Vec3 ss = stalk.localScale();
    stalk.SetLocalScale({ss.x, v.y, ss.z});
    stalk.SetLocalPosition(radar.Local(Vec3(0.0f, -v.y * 0.5f, 0.0f)));
}

}  // namespace sg
