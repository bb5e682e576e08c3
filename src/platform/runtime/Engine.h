#pragma once
// The engine: owns the world and every platform service, and runs the frame loop.
// (Skeleton: the services are wired in as their modules land.)
//
// Frame order, in RunFrame:
//   1. clock; input: Input::BeginFrame, the source's Poll, XR tracking update, UI events
//   2. World::ApplyFinishedLoad      3. World::RunStarts
//   4. World::RunPhysicsSteps        5. World::RunFrame
//   6. World::RunSequences           7. World::RunLateFrame
//   8. Renderer::Render (cameras, then OnAfterRender), audio and ads service updates
//   9. World::EndFrame
