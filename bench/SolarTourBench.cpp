// Frame time of the solar tour under Xvfb (Mesa llvmpipe) at 1280×720: the Sun with its corona
// and flare, nine bodies and nine moons, Saturn's rings, the name labels, every orbit drawn,
// the tour HUD and the starfield, in mono and in stereo, from two places (the whole system
// from above, and close by Saturn). Run it under `xvfb-run -a -s "-screen 0 1280x720x24"`.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchDisplay.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/SolarSystemBuilder.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"

namespace {

using namespace sg;

// The tour's bodies have colliders for the gaze pointer.
bench::Display& TheDisplay() {
    static bench::Display d;
    static Physics physics;
    Physics::Install(&physics);
    return d;
}

void BM_SolarTourFrame(benchmark::State& state) {
    bench::Display& d = TheDisplay();
    if (!d.ok()) {
        state.SkipWithError(d.error().c_str());
        return;
    }
    const bool nearSaturn = state.range(0) != 0;
    const bool stereo = state.range(1) != 0;
    auto world = std::make_unique<World>(1.0 / 60.0);
    Scene& scene = world->OpenScene("Playgame");
    world->BeginBuild();
    SceneObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    Camera& cam = camObj.AddComponent<Camera>();
    cam.clearFlags = CameraClear::Skybox;
    const SolarSystemRefs refs = BuildSolarSystem(scene, cam);
    camObj.AddComponent<SimpleViewer>();
    world->EndBuild();

    SimpleViewer::timeScale = 1000.0f;
    SimpleSysObject::drawOrbit = true;
    Vec3 from(0, 1100, -1000), at(0, 0, 60);
    if (nearSaturn) {
        const Vec3 p = world->Find("Saturn")->transform().position();
        from = p - glm::normalize(p) * 110.0f + Vec3(0, 35, 0);
        at = p;
    }
    camObj.transform().SetPosition(from);
    camObj.transform().LookAt(at);

    StereoSetup setup;
    setup.enabled = stereo;
    setup.fieldOfView = 90.0f;
    d.renderer.ForceStereo(setup);
    auto frame = [&] {
        world->BeginFrame();
        world->RunStarts();
        world->RunFrame();
        world->RunLateFrame();
        d.Draw(*world);
        world->EndFrame();
    };
    d.Time(state, frame);  // uploads and first-use costs stay out
    const RenderStats& st = d.renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    d.ScreenshotIfAsked(std::string(nearSaturn ? "saturn" : "system") + (stereo ? "-stereo" : "-mono"),
                        frame);
    (void)refs;
    world.reset();
    SimpleViewer::ResetStatics();
    SimpleSysObject::drawOrbit = false;
    d.renderer.ForceStereo(std::nullopt);
}

BENCHMARK(BM_SolarTourFrame)
    ->ArgNames({"nearSaturn", "stereo"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
