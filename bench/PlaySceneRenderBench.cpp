// The real play scene drawn: "Playgame" as the game builds it (100 asteroids, 10 fighters,
// every pool, the backdrop, HUD and radar), mid-battle, one whole engine frame per iteration
// (logic, render, present) in a 1280×720 window, in stereo as the viewer shows it and in mono.
// A scripted player keeps its gaze on the nearest fighter, so volleys, enemy bolts and
// explosions come and go as in play. Run it under `xvfb-run -a -s "-screen 0 1280x720x24"`.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "CombatRun.h"
#include "game/GameGlobal.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace sg;

constexpr int kWarmUpFrames = 700;  // the start delay, then fighters near enough to fire
constexpr int kAimEvery = 25;

// The seed picks the backdrop; SG_BENCH_SEED tries another (3: the nebula, the costliest).
uint64_t SeedFromEnv() {
    const char* s = std::getenv("SG_BENCH_SEED");
    return s ? std::strtoull(s, nullptr, 10) : 3;
}

struct DrawnBattle {
    Engine engine{Desc()};
    bool ok = false;
    std::string error;

    DrawnBattle() {
        WindowDesc w;
        w.vsync = false;
        w.targetFrameRate = 0;
        w.resizable = false;
        if (auto err = engine.OpenWindow(w)) {
            error = err->message;
            return;
        }
        bench::SetUpCombatRun(engine);
        engine.world().scenes().LoadSceneNow("Playgame");
        for (int i = 0; i < kWarmUpFrames; ++i) {
            if (i % kAimEvery == 0) Aim();
            Frame();
        }
        // The driver compiles each program's variants at its first draw in each set-up, on
        // the C++ heap: a stretch in mono as well, so neither case's timed frames see that.
        engine.renderer().ForceStereo(StereoSetup{});
        for (int i = 0; i < 120; ++i) {
            if (i % kAimEvery == 0) Aim();
            Frame();
        }
        engine.renderer().ForceStereo(std::nullopt);
        ok = true;
    }
    static EngineDesc Desc() {
        EngineDesc d;
        d.headless = false;
        d.fixedStep = 0.02;
        d.seed = SeedFromEnv();
        return d;
    }
    void Aim() { bench::AimAtNearestFighter(engine); }
    void Frame() {
        GameGlobal::health = 100;                  // the battle goes on
        Application::Get().SetTargetFrameRate(0);  // the craft asks for 100 fps; measure uncapped
        engine.RunFrame();
    }
};

DrawnBattle& TheBattle() {
    static DrawnBattle b;
    return b;
}

void BM_PlaySceneFrame(benchmark::State& state) {
    DrawnBattle& b = TheBattle();
    if (!b.ok) {
        state.SkipWithError(("no window: " + b.error).c_str());
        return;
    }
    const bool stereo = state.range(0) != 0;
    Renderer& renderer = b.engine.renderer();
    // Mono draws the same scene from the same head, only without the viewer's two eyes.
    if (!stereo) renderer.ForceStereo(StereoSetup{});
    for (int i = 0; i < 60; ++i) b.Frame();  // the driver settles into the new set-up
    long frames = 0, allocs = 0, drawCalls = 0;
    for (auto _ : state) {
        if (frames % kAimEvery == 0) {
            state.PauseTiming();
            b.Aim();
            state.ResumeTiming();
        }
        const long before = bench::AllocationCount();
        b.Frame();
        allocs += bench::AllocationCount() - before;
        drawCalls += renderer.stats().drawCalls;
        ++frames;
    }
    renderer.ForceStereo(std::nullopt);
    state.SetLabel(stereo ? "stereo" : "mono");
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["draw_calls"] = frames ? double(drawCalls) / double(frames) : 0.0;
    state.counters["score"] = GameGlobal::score;
}
BENCHMARK(BM_PlaySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
