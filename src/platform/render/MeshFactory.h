#pragma once
// The meshes the game is made of, built in code. Sizes are in object units (a sphere of
// radius 0.5 is one unit across); every mesh faces outward with clockwise front faces.

#include <cstdint>
#include <memory>

#include "platform/render/Mesh.h"

namespace sg {

class MeshFactory {
public:
    static std::shared_ptr<Mesh> UvSphere(float radius = 0.5f, int longitudes = 48, int latitudes = 24);
    // A lumpy rock: an icosphere pushed in and out by seeded noise, with faceted shading, and
    // a coarser rock of the same seed as its stand-in at a distance.
    static std::shared_ptr<Mesh> RockyIcosphere(uint32_t seed, int subdivisions = 1, float roughness = 0.3f,
                                                float radius = 0.5f);
    static std::shared_ptr<Mesh> FighterHull();  // nose along +z, about 2 units long
    // A small spaceship in two tones (vertex colours, for a white lit material): fuselage,
    // canopy, swept wings with cannon pods, twin fins; nose along +z, 2.15 units long, 2.3 across.
    static std::shared_ptr<Mesh> Fighter(const Vec4& hull, const Vec4& accent);
    static std::shared_ptr<Mesh> Bolt(float length = 1.0f, float radius = 0.05f);  // along +z
    // A flat annulus in the xz plane, seen from above and below; uv.x runs inner → outer.
    static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 96);
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);  // in the xy plane, facing −z
    // The gaze ring for the Reticle shader: per step i the pair (sin a, cos a, 0) and
    // (sin a, cos a, 1), z telling the inner edge from the outer; the shader sizes it by
    // "_InnerDiameter"/"_OuterDiameter" and puts it "_DistanceInMeters" ahead.
    static std::shared_ptr<Mesh> ReticleRing(int segments = 20);
};

}  // namespace sg
