#include "combat/GazeDwellRing.h"

#include <algorithm>
#include <cmath>

#include "combat/GazeReticlePointer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace sg {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Per unit of distance: the arc's gap outside the reticle and its width.
constexpr float kGap = 0.006f;
constexpr float kWidth = 0.007f;
constexpr float kMinInner = 0.03f;
}  // namespace

void GazeDwellRing::OnCreate() {
    meshRenderer = GetComponent<MeshRenderer>();
    mesh = std::make_shared<Mesh>();
    // The reticle's layout: (sin a, cos a, 0) inner and (sin a, cos a, 1) outer per step.
    mesh->vertices.resize(size_t(segments + 1) * 2);
    for (int i = 0; i < segments; ++i) {
        const uint32_t v = uint32_t(2 * i);
        mesh->indices.insert(mesh->indices.end(), {v + 1, v, v + 2, v + 1, v + 2, v + 3});
    }
    // Bounds of the whole ring: the renderer culls by them, whatever part of it is filled.
    Fill(1.0f);
    mesh->RecalculateBounds();
    Fill(0.0f);
    if (meshRenderer) meshRenderer->SetMesh(mesh);
}

void GazeDwellRing::Fill(float fraction) {
    // Steps past the fill fold onto its end, so the mesh keeps its size and nothing allocates.
    for (int i = 0; i <= segments; ++i) {
        const float a = std::min(float(i) / float(segments), fraction) * kTwoPi;
        const Vec3 d(std::sin(a), std::cos(a), 0.0f);
        mesh->vertices[size_t(2 * i)] = d;
        mesh->vertices[size_t(2 * i + 1)] = Vec3(d.x, d.y, 1.0f);
    }
    mesh->MarkChanged();
    shown = fraction;
}

void GazeDwellRing::OnLateFrame() {
    if (!pointer || !pointer->MaterialComp || !meshRenderer) return;
    const float f = std::clamp(pointer->DwellFraction(), 0.0f, 1.0f);
    if (std::fabs(f - shown) > 0.002f) Fill(f);
    const Material& reticle = *pointer->MaterialComp;
    const float distance = reticle.GetFloat("_DistanceInMeters");
    const float inner = std::max(reticle.GetFloat("_OuterDiameter"), kMinInner * distance) + kGap * distance;
    Material& m = meshRenderer->material();
    m.SetFloat("_DistanceInMeters", distance);
    m.SetFloat("_InnerDiameter", inner);
    m.SetFloat("_OuterDiameter", inner + kWidth * distance);
}

}  // namespace sg
