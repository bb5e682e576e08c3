// The collision world under the combat's load: N asteroids (sphere triggers of radius 1–10 on
// a shell 950 units around the craft, each spinning and drifting every frame), 10 fighters
// (triggers closing in, one line-of-sight ray each per frame), 50 bolts (small triggers at
// 3000 units/s, re-used from the muzzle every second), the craft's controller moving every
// frame and the gaze ray through the gaze input module. One iteration is one frame of the
// world at 50 Hz with one fixed step; allocs_per_frame counts operator new in steady frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/FrameSteps.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/vr/GazeInputModule.h"

namespace {

using namespace sg;

struct Drifter : Component {
    Vec3 spin{0.0f}, drift{0.0f};
    void OnFrame() override {
        const float dt = Time::deltaTime();
        transform().Rotate(spin * dt);
        transform().Translate(drift * dt, Space::World);
    }
};

struct Craft : Component {
    CharacterController* controller = nullptr;
    void OnFrame() override { controller->Move(transform().forward() * 15.0f * Time::fixedDeltaTime()); }
    void OnTriggerContact(Collider&) override { ++contacts; }
    long contacts = 0;
};

struct Fighter : Component {
    Transform* craft = nullptr;
    long sightings = 0;
    void OnFrame() override {
        const Vec3 to = craft->position() - transform().position();
        transform().Translate(glm::normalize(to) * 30.0f * Time::deltaTime(), Space::World);
        auto hit = Physics::Raycast(transform().position(), to, 500.0f);
        if (hit && hit->transform == craft) ++sightings;
    }
};

struct Bolt : Component {
    Transform* muzzle = nullptr;
    Collider* collider = nullptr;
    float age = 0.0f;
    void OnFrame() override {
        age += Time::deltaTime();
        if (age > 1.0f) {  // the pool's next shot: off, back to the muzzle, on again toward the craft
            age = 0.0f;
            collider->SetEnabled(false);
            transform().SetPosition(muzzle->position());
            transform().SetRotation(MathUtil::LookRotation(-muzzle->position()));
            collider->SetEnabled(true);
        }
        transform().Translate(Vec3(0, 0, 3000.0f * Time::deltaTime()));
    }
};

struct Gaze : BasePointer {
    void OnPointerEnter(const PointerRaycastResult&, bool) override { ++events; }
    void OnPointerHover(const PointerRaycastResult&, bool) override { ++events; }
    void OnPointerExit(SceneObject*) override { ++events; }
    float MaxPointerDistance() const override { return 1500.0f; }
    long events = 0;
};

struct EngineSteps : FrameSteps {
    Physics* physics = nullptr;
    GazeInputModule* gaze = nullptr;
    void StepCollisionWorld() override { physics->Step(); }
    void CastPointers() override { gaze->Process(); }
};

// The combat's collision load, built once per benchmark.
struct Field {
    Physics physics;
    GazeInputModule gaze;
    World world{0.02};
    EngineSteps steps;
    Craft* craft = nullptr;

    Field(long asteroids, bool moving, bool colliders = true) {
        Physics::Install(&physics);
        GazeInputModule::Install(&gaze);
        Random::InitState(7);
        steps.physics = &physics;
        steps.gaze = &gaze;
        SceneObject& c = world.CreateObject("Player");
        c.SetTag("Player");
        auto& cc = c.AddComponent<CharacterController>(2.0f, 6.0f);
        craft = &c.AddComponent<Craft>();
        craft->controller = &cc;
        SceneObject& head = world.CreateObject("Main Camera");
        head.SetTag("MainCamera");
        head.AddComponent<Camera>();
        world.CreateObject("GazePointer", &head.transform()).AddComponent<Gaze>();
        for (long i = 0; i < asteroids; ++i) {
            SceneObject& a = world.CreateObject("Asteroid");
            a.SetTag("Asteroid");
            a.transform().SetPosition(Random::OnUnitSphere() * 950.0f);
            a.transform().SetLocalScale(Vec3(Random::Range(1.0f, 10.0f)));
            if (colliders) a.AddComponent<SphereCollider>(1.0f, true);
            if (!moving) continue;
            auto& d = a.AddComponent<Drifter>();
            d.spin =
                Vec3(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f)) * 20.0f;
            d.drift = Vec3(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
        }
        if (!moving) return;
        std::vector<Transform*> fighters;
        for (int i = 0; i < 10; ++i) {
            SceneObject& f = world.CreateObject("Enemy");
            f.SetTag("Enemy");
            f.transform().SetPosition(Random::OnUnitSphere() * Random::Range(300.0f, 1000.0f));
            f.AddComponent<SphereCollider>(3.0f, true);
            f.AddComponent<Fighter>().craft = &c.transform();
            fighters.push_back(&f.transform());
        }
        for (int i = 0; i < 50; ++i) {
            SceneObject& b = world.CreateObject("EnemyLaser");
            b.SetTag("EnemyAttack");
            auto& collider = b.AddComponent<SphereCollider>(0.3f, true);
            auto& bolt = b.AddComponent<Bolt>();
            bolt.collider = &collider;
            bolt.muzzle = fighters[size_t(i) % fighters.size()];
            bolt.age = float(i) / 50.0f;
            b.transform().SetPosition(bolt.muzzle->position());
        }
    }
    ~Field() {
        GazeInputModule::Install(nullptr);
        Physics::Install(nullptr);
    }
    void Frame() { world.StepFrame(steps); }
};

void Steady(benchmark::State& state, Field& f) {
    for (int i = 0; i < 60; ++i) f.Frame();  // starts, first contacts, scratch growth
    const long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        f.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(frames ? frames : 1);
    state.counters["colliders"] = double(f.physics.enabledCount());
}

// The whole load: every asteroid moves every frame.
void BM_CombatCollisionFrame(benchmark::State& state) {
    Field f(state.range(0), true);
    Steady(state, f);
    state.counters["contacts"] = double(f.craft->contacts);
}
BENCHMARK(BM_CombatCollisionFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame with the asteroids' colliders left out: what the movers cost on their own.
void BM_CombatFrameWithoutAsteroidColliders(benchmark::State& state) {
    Field f(state.range(0), true, false);
    Steady(state, f);
}
BENCHMARK(BM_CombatFrameWithoutAsteroidColliders)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// Colliders that do not move: what they cost a step.
void BM_StillFieldStep(benchmark::State& state) {
    Field f(state.range(0), false);
    for (int i = 0; i < 3; ++i) f.Frame();
    const long before = bench::AllocationCount();
    long steps = 0;
    for (auto _ : state) {
        f.physics.Step();
        ++steps;
    }
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(steps ? steps : 1);
}
BENCHMARK(BM_StillFieldStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One ray through the field, as the gaze or a fighter casts it.
void BM_Raycast(benchmark::State& state) {
    Field f(state.range(0), false);
    f.Frame();
    long hits = 0, i = 0;
    for (auto _ : state) {
        const float a = float(i++) * 0.618f;
        hits += Physics::Raycast(Vec3(0.0f), Vec3(std::cos(a), std::sin(a * 0.7f), std::sin(a)), 1500.0f)
                    .has_value();
    }
    state.counters["hit_rate"] = double(hits) / double(i ? i : 1);
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Arg(10000);

// A pooled bolt's collider switched off and on again, as each shot does.
void BM_ColliderOffAndOn(benchmark::State& state) {
    Field f(state.range(0), false);
    auto& c = f.world.CreateObject("Bolt").AddComponent<SphereCollider>(0.3f, true);
    f.Frame();
    for (auto _ : state) {
        c.SetEnabled(false);
        c.SetEnabled(true);
    }
}
BENCHMARK(BM_ColliderOffAndOn)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
