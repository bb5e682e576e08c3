#pragma once
// A thin arc round the gaze reticle that fills clockwise as the dwell runs, so the player sees
// when the shot (or the press) will come. Drawn like the reticle, at the reticle's distance,
// just outside it; hidden while no dwell is under way.

#include <memory>

#include "platform/core/Component.h"

namespace sg {

class GazeReticlePointer;
class Material;
class Mesh;
class MeshRenderer;

class GazeDwellRing : public Component {
public:
    GazeReticlePointer* pointer = nullptr;
    int segments = 48;

    void OnCreate() override;
    void OnLateFrame() override;  // after the pointer's frame step has sized the reticle

private:
    void Fill(float fraction);

    std::shared_ptr<Mesh> mesh;
    MeshRenderer* meshRenderer = nullptr;
    float shown = -1.0f;
};

}  // namespace sg
