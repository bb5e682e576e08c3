// One frame of the world's loop: components with a trivial OnFrame, components with no
// per-frame hook (which must cost nothing), running sequences, and the heap allocations of a
// steady-state frame (counted by the replaced operator new).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/World.h"

namespace {

using namespace sg;

struct Spinner : Component {
    float angle = 0.0f;
    void OnFrame() override { angle += 0.5f; }
};

struct Inert : Component {};

struct Ticker : Component {
    long ticks = 0;
    Sequence Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

template <class T>
void Populate(World& w, long count) {
    for (long i = 0; i < count; ++i) w.CreateObject("o").AddComponent<T>();
}

void SteadyFrames(benchmark::State& state, World& w) {
    for (int i = 0; i < 3; ++i) w.Step();  // starts and list growth happen here
    long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        w.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(frames ? frames : 1);
}

void BM_FrameWithOnFrameComponents(benchmark::State& state) {
    World w(1.0 / 60.0);
    Populate<Spinner>(w, state.range(0));
    SteadyFrames(state, w);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithOnFrameComponents)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FrameWithInertComponents(benchmark::State& state) {
    World w(1.0 / 60.0);
    Populate<Inert>(w, state.range(0));
    SteadyFrames(state, w);
}
BENCHMARK(BM_FrameWithInertComponents)->Arg(0)->Arg(10000)->Arg(100000);

void BM_FrameWithSequences(benchmark::State& state) {
    World w(1.0 / 60.0);
    for (long i = 0; i < state.range(0); ++i) {
        Ticker& t = w.CreateObject("t").AddComponent<Ticker>();
        t.StartSequence(t.Tick());
    }
    SteadyFrames(state, w);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSequences)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
