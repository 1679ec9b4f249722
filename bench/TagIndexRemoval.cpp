// Building and destroying many teeth under one wheel, as a rebuild does, with and without a tag: the
// tag must add the same small cost per object at any count (a removal that searched the tag's list made
// it grow with the count). Compare tagged with untagged at each size; what grows in both is the
// hierarchy's own bookkeeping, not the tag index.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

void BuildAndDestroyTagged(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.SceneManager().ActiveScene();
    const int count = static_cast<int>(state.range(0));
    const bool tagged = state.range(1) != 0;
    Engine::SceneObject* wheel = scene.CreateObject("Wheel");
    for (auto _ : state) {
        std::vector<Engine::SceneObject*> teeth;
        teeth.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            teeth.push_back(scene.CreateObject("Tooth", wheel));
            if (tagged) {
                teeth.back()->SetTag("Tooth");
            }
        }
        // Oldest first, the order a rebuild destroys them in.
        for (Engine::SceneObject* tooth : teeth) {
            scene.Destroy(tooth);
        }
        runtime.Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BuildAndDestroyTagged)
    ->ArgsProduct({{1000, 20000}, {0, 1}})
    ->ArgNames({"teeth", "tagged"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
