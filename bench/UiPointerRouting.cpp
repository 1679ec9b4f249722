// How long the UI takes to route one tap through a screen full of buttons (a catalogue grid of slots,
// each a picture with a label), measured as whole headless frames.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace {

void BM_TapThroughGridOfSlots(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::UiInput ui(runtime);
    Engine::Scene& scene = runtime.SceneManager().ActiveScene();
    Engine::SceneObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetScreenSize({720, 1280});
    Engine::SceneObject* gridObject = scene.CreateObject("Slots", canvasObject);
    gridObject->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* grid = gridObject->AddComponent<Engine::GridLayout>();
    grid->cellSize = {1080.0f / 20, 1920.0f / 20};
    grid->constraint = Engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 20;
    const int slots = static_cast<int>(state.range(0));
    int clicks = 0;
    for (int i = 0; i < slots; ++i) {
        Engine::SceneObject* slot = scene.CreateObject("Slot" + std::to_string(i), gridObject);
        slot->AddComponent<Engine::RectTransform>();
        slot->AddComponent<Engine::Image>();
        slot->AddComponent<Engine::Button>()->OnClick.AddListener([&clicks] { ++clicks; });
        Engine::SceneObject* text = scene.CreateObject("Text", slot);
        text->AddComponent<Engine::RectTransform>()->StretchToParent();
        text->AddComponent<Engine::Label>()->SetText("<sprite=\"gold_coin\" index=0> 12.5K");
    }
    runtime.Tick();
    Engine::Vector2 tap{700, 1260};  // the last slot: every widget is looked at before it is found
    for (auto _ : state) {
        Engine::Input::QueuePointerDown(tap);
        runtime.Tick();
        Engine::Input::QueuePointerUp(tap);
        runtime.Tick();
    }
    benchmark::DoNotOptimize(clicks);
    state.counters["frames"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TapThroughGridOfSlots)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
