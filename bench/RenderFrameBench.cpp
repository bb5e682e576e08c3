// Frame time of the renderer under Xvfb (Mesa llvmpipe) at 1280×720: an asteroid field of N
// rocks, 10 fighters, a HUD and the starfield, in mono and in stereo. Run it under
// `xvfb-run -a -s "-screen 0 1280x720x24"`; without a display it reports an error and stops.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace sg;

void BuildScene(World& w, int asteroids, const StereoSetup& stereo);

// The GL driver compiles a program's variants at their first draw with each state (llvmpipe
// through LLVM, on the C++ heap); that happens here, once, before any case is timed.
void WarmUp(bench::Display& d) {
    static bool warm = false;
    if (warm) return;
    warm = true;
    for (const bool stereo : {false, true}) {
        StereoSetup setup;
        setup.enabled = stereo;
        setup.fieldOfView = 90.0f;
        World w(1.0 / 60.0);
        BuildScene(w, 1000, setup);
        d.renderer.ForceStereo(setup);
        for (int i = 0; i < 30; ++i) {
            w.BeginFrame();
            w.RunStarts();
            w.RunFrame();
            d.Draw(w);
            w.EndFrame();
        }
    }
    d.renderer.ForceStereo(std::nullopt);
}

bench::Display& TheDisplay() {
    static bench::Display d;
    return d;
}

// Turns its rock a little every frame, as the field's drift does.
struct Tumble : Component {
    Vec3 spin{0.0f};
    void OnFrame() override { transform().Rotate(spin); }
};

void HudText(World& w, Canvas& canvas, const char* text, Vec2 pos, int size) {
    SceneObject& o = w.CreateObject("HudText", &canvas.transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    rt.SetPivot(Vec2(0, 1));
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(Vec2(500, 60));
    Text& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
}

void BuildScene(World& w, int asteroids, const StereoSetup& stereo) {
    Random::InitState(42);
    SceneObject& camObj = w.CreateObject("Camera");
    camObj.SetTag("MainCamera");
    Camera& cam = camObj.AddComponent<Camera>();
    cam.clearFlags = CameraClear::Skybox;
    cam.SetFarClipPlane(5000.0f);
    camObj.transform().SetPosition(Vec3(0, 0, -300));

    // The field: a few rock shapes shared by every asteroid, in a ball around the craft.
    std::vector<std::shared_ptr<Mesh>> rocks;
    for (uint32_t s = 1; s <= 4; ++s) rocks.push_back(MeshFactory::RockyIcosphere(s));
    auto rockMat = std::make_shared<Material>(ShaderKind::Lit);
    rockMat->SetColor(Vec4(0.55f, 0.5f, 0.45f, 1));
    for (int i = 0; i < asteroids; ++i) {
        SceneObject& o = w.CreateObject("Asteroid");
        o.transform().SetPosition(Vec3(0, 0, -300) + Random::InsideUnitSphere() * 900.0f);
        o.transform().SetRotation(MathUtil::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0));
        o.transform().SetLocalScale(Vec3(Random::Range(3.0f, 25.0f)));
        o.AddComponent<MeshRenderer>(rocks[size_t(i) % rocks.size()], rockMat);
        o.AddComponent<Tumble>().spin = Vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
    }
    auto hull = MeshFactory::FighterHull();
    auto hullMat = std::make_shared<Material>(ShaderKind::Lit);
    hullMat->SetColor(Vec4(0.7f, 0.72f, 0.8f, 1));
    for (int i = 0; i < 10; ++i) {
        SceneObject& o = w.CreateObject("Enemy");
        o.transform().SetPosition(
            Vec3(float(i - 5) * 12.0f, float(i % 3) * 6.0f - 6.0f, -200.0f + float(i) * 8.0f));
        o.transform().SetLocalScale(Vec3(3.0f));
        o.AddComponent<MeshRenderer>(hull, hullMat);
    }
    SceneObject& sun = w.CreateObject("Sun");
    sun.transform().SetLocalScale(Vec3(120.0f));
    auto sunMat = std::make_shared<Material>(ShaderKind::Emissive);
    sunMat->SetColor(Vec4(1.0f, 0.85f, 0.4f, 1));
    sun.AddComponent<MeshRenderer>(MeshFactory::UvSphere(), sunMat);

    SceneObject& hudObj = w.CreateObject("HUD");
    Canvas& hud = hudObj.AddComponent<Canvas>();
    hud.SetRenderMode(stereo.enabled ? CanvasRenderMode::CameraPlane : CanvasRenderMode::ScreenOverlay);
    // As the engine does: head-locked UI keeps to what the lens shows.
    hud.SetVisibleWidth(stereo.CameraPlaneVisibleWidth(cam.fieldOfView(), 1280.0f / 720.0f));
    HudText(w, hud, "Score: <color=#ffcc00>1250</color>", Vec2(30, -20), 32);
    HudText(w, hud, "Health", Vec2(30, -70), 24);
    HudText(w, hud, "Enemies 10", Vec2(30, -110), 24);
    SceneObject& barObj = w.CreateObject("Health", &hud.transform());
    RectTransform& bar = barObj.AddComponent<RectTransform>();
    bar.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    bar.SetPivot(Vec2(0, 1));
    bar.SetAnchoredPosition(Vec2(130, -75));
    bar.SetSizeDelta(Vec2(240, 18));
    Slider& s = barObj.AddComponent<Slider>();
    s.SetColor(Vec4(0.2f, 0.9f, 0.3f, 1));
    s.SetValue(0.7f);
}

void BM_RenderFrame(benchmark::State& state) {
    bench::Display& d = TheDisplay();
    if (!d.ok()) {
        state.SkipWithError(d.error().c_str());
        return;
    }
    const int asteroids = int(state.range(0));
    const bool stereo = state.range(1) != 0;
    WarmUp(d);
    StereoSetup setup;
    setup.enabled = stereo;
    setup.fieldOfView = 90.0f;
    auto world = std::make_unique<World>(1.0 / 60.0);
    BuildScene(*world, asteroids, setup);
    d.renderer.ForceStereo(setup);
    auto frame = [&] {
        world->BeginFrame();
        world->RunStarts();
        world->RunFrame();
        d.Draw(*world);
        world->EndFrame();
    };
    d.Time(state, frame);  // this scene's uploads stay out
    const RenderStats& st = d.renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["instances_drawn"] = st.instances;
    state.counters["triangles"] = st.triangles;
    d.ScreenshotIfAsked(std::to_string(asteroids) + (stereo ? "-stereo" : "-mono"), frame);
    world.reset();
    d.renderer.ForceStereo(std::nullopt);
}

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"asteroids", "stereo"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
