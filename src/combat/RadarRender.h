#pragma once
// The radar's markers: a small scale model of the space round the craft. Every fighter in play
// within 750 units has marker i: a blip at its scaled offset from the craft, a stalk from the
// radar's plane up or down to the blip, and a bearing line on the plane from the centre toward
// it. The model keeps the world's axes; only the radar body (RadarMovement) turns.

#include <vector>

#include <glm/mat3x3.hpp>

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

    // The radar's pose, taken once a frame: markers are placed in its own space, so placing one
    // walks the hierarchy not at all.
    struct Frame {
        explicit Frame(const Transform& radar);
        Vec3 Local(const Vec3& offset) const;  // a world offset from the centre, in radar space
        Quat toLocal;                          // world rotations into the radar's
        glm::mat3 toLocalOffset;               // world offsets into the radar's
    };

    // Puts one marker at offset `v` (radar units) from the radar centre; shared with the markers
    // of the other contacts (RadarContacts). A marker is neither turned nor scaled in the
    // radar, so its parts' space is the radar's moved to the blip.
    static void PlaceMarker(const Frame& radar, const Vec3& v, Transform& marker, Transform& line,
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
