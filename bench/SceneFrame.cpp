// Frame cost of the object model at the size of a busy crusher: pooled shards toggled active every
// frame, and the per-frame walk over every component with polling routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"

namespace {

// Each benchmark here builds its own Runtime, fills the active scene through BuildPool and then
// times a single operation, so the cost of building stays outside the measured loop. This
// component gives the frame walk the least possible work, one counter increment per Update, and
// makes StartRoutine public so that a benchmark can start Poll on it from outside.
class Shard : public Engine::Component {
  public:
    using Engine::Component::StartRoutine;
    int updates = 0;

  protected:
    void Update() override { ++updates; }
};

// Never finishes, so a routine started before the timed loop is still alive on its last tick. The
// co_await is the only point where it hands control back.
Engine::Routine Poll() {
    while (true) {
        co_await Engine::WaitSeconds(0.1f);
    }
}

// Every shard has a child with a Shard component of its own: a count of 100 makes 201 objects with
// the pool root and 200 components. Only the 100 parents are returned.
std::vector<Engine::SceneObject*> BuildPool(Engine::Scene& scene, int count) {
    Engine::SceneObject* pool = scene.CreateObject("Pool");
    std::vector<Engine::SceneObject*> shards;
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* shard = scene.CreateObject("Shard", pool);
        shard->SetTag("Ore");
        shard->AddComponent<Shard>();
        scene.CreateObject("Sprite", shard)->AddComponent<Shard>();
        shards.push_back(shard);
    }
    return shards;
}

void PoolToggle(benchmark::State& state) {
    Engine::Runtime runtime;
    auto shards = BuildPool(runtime.SceneManager().ActiveScene(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Engine::SceneObject* shard : shards) {
            // Each pass flips the whole pool, so passes alternate between switching off and
            // switching on, and the reported time averages the two.
            shard->SetActive(!shard->ActiveSelf());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PoolToggle)->Arg(100)->Arg(500);

void FrameWithPollingComponents(benchmark::State& state) {
    Engine::Runtime runtime;
    auto shards = BuildPool(runtime.SceneManager().ActiveScene(), static_cast<int>(state.range(0)));
    for (Engine::SceneObject* shard : shards) {
        shard->GetComponent<Shard>()->StartRoutine(Poll());
    }
    for (auto _ : state) {
        runtime.Tick();
    }
    // Two components per shard are counted, parent and child, though only the parent's runs a
    // routine: 500 shards give 1000 items a tick.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(FrameWithPollingComponents)->Arg(100)->Arg(500);

void FindWithTagAmongMany(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.SceneManager().ActiveScene();
    BuildPool(scene, 500);
    // Created last, behind 500 shards with another tag, so a search in creation order would have
    // to pass them all.
    scene.CreateObject("Zone")->SetTag("CollectZone");
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.FindWithTag("CollectZone"));
    }
}
BENCHMARK(FindWithTagAmongMany);

}  // namespace

BENCHMARK_MAIN();
