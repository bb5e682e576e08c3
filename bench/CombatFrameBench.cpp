// One frame of the space combat, headless: the real play scene ("Playgame" as the game builds
// it, with a field of N asteroids, 10 fighters and every pool), run by the real engine frame
// (input, starts, fixed steps with the collision world, the gaze pointer, per-frame and late
// steps, sequences, sound on the virtual backend); nothing is drawn. A scripted player keeps
// its gaze on the nearest fighter, so fighters close in, fire, are shot and come back, and
// explosions and bolts are in flight. The craft's health is topped up between frames so the
// battle never ends; a game lost to a rock is set up again outside the timing.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "CombatRun.h"
#include "game/GameGlobal.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/runtime/Engine.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace sg;

constexpr double kStep = 0.02;
constexpr int kWarmUpFrames = 500;  // past the start delay: every fighter in play
constexpr int kAimEvery = 25;       // frames: a look at the nearest fighter each half second

struct Battle {
    Engine engine;
    explicit Battle(int asteroids) : engine(Desc()) {
        bench::SetUpCombatRun(engine);
        SceneManager& scenes = engine.world().scenes();
        scenes.Register("Playgame", {PreparePlaygameScene, [asteroids](Scene& s) {
                                         BuildPlaygameScene(s, PlaygameSetup{.asteroids = asteroids});
                                     }});
        scenes.LoadSceneNow("Playgame");
        WarmUp();
    }
    void WarmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            if (i % kAimEvery == 0) Aim();
            Frame();
        }
    }
    void Aim() { bench::AimAtNearestFighter(engine); }
    static EngineDesc Desc() {
        EngineDesc d;
        d.headless = true;
        d.fixedStep = kStep;
        d.seed = 1;
        return d;
    }
    void Frame() {
        GameGlobal::health = 100;
        engine.RunFrame();
    }
};

void BM_CombatFrame(benchmark::State& state) {
    const int asteroids = int(state.range(0));
    Battle battle(asteroids);
    long frames = 0, allocs = 0, restarts = 0;
    for (auto _ : state) {
        if (GameGlobal::gameState != Enums::GameState::play) {
            state.PauseTiming();
            ++restarts;
            GameGlobal::gameState = Enums::GameState::start;
            battle.engine.world().scenes().LoadSceneNow("Playgame");
            battle.WarmUp();
            state.ResumeTiming();
        }
        if (frames % kAimEvery == 0) {
            state.PauseTiming();
            battle.Aim();
            state.ResumeTiming();
        }
        const long before = bench::AllocationCount();
        battle.Frame();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["restarts"] = double(restarts);
    state.counters["score"] = GameGlobal::score;
}
BENCHMARK(BM_CombatFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
