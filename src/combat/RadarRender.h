#pragma once
// The radar's markers: a small scale model of the space round the craft. Every fighter in play
// within 750 units has marker i: a blip at its scaled offset from the craft, a stalk from the
// radar's plane up or down to the blip, and a bearing line on the plane from the centre toward
// it. The model keeps the world's axes; only the radar body (RadarMovement) turns.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Enemy;
class Player;
class SceneObject;
class Transform;

class RadarRender : public Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Player* player = nullptr;
    std::vector<Enemy*> enemy;       // enemy i is shown by marker i
    std::vector<Transform*> marker;  // as long as `enemy`; children 0 line, 1 stalk, 2 blip
    float maxRange = 3000.0f;        // world units per radar unit; positive

    static constexpr float enemyRange = 750.0f;
    static constexpr float enemyRangeSquared = 562500.0f;

    // Puts one marker at offset `v` (radar units) from the radar centre `c`; shared with the
    // markers of the other contacts (RadarContacts).
    static void PlaceMarker(const Vec3& c, const Vec3& v, Transform& marker, Transform& line,
                            Transform& stalk, Transform& blip);

    void OnCreate() override;
    void OnFrame() override;

private:
    void UpdatePositionInRadar();

    Transform* thisTransform = nullptr;
    std::vector<SceneObject*> markerObject;
    std::vector<Transform*> markerChild0;  // bearing line
    std::vector<Transform*> markerChild1;  // stalk
    std::vector<Transform*> markerChild2;  // blip
};

}  // namespace sg
