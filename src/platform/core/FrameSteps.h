#pragma once
// The services' own work in a frame, at the places World::StepFrame gives it. Each step is
// empty by default: a world alone (a tool, a test, a benchmark) overrides none, a test of one
// service overrides the step that service needs, and the engine overrides them all.

namespace sg {

class FrameSteps {
public:
    virtual ~FrameSteps() = default;

    virtual void PollInput() {}           // 1. devices, scripts, head pose, UI clicks
    virtual void StepCollisionWorld() {}  // 4. in each fixed step, after OnPhysicsStep
    virtual void CastPointers() {}        // 4. once, after the fixed steps: the gaze pointer
    virtual void Render() {}              // 8. draw every camera (OnAfterRender), then sound
};

}  // namespace sg
