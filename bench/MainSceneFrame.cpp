// Cost of one frame of the real main scene "SampleScene" at steady state, physics step included, with
// 50, 200 and 500 small shards in play, side by side with a bare Box2D world stepping the same bodies.
//
// The shards are placed through the generator's SpawnOreShards into a bin above the wheels (a floor
// between the machine's walls), so they stay in play instead of being collected; the wheels, the
// collector teeth, the belt, the slope and every polling routine keep running as in the game. The drop
// routine is stopped so the count stays put. Shards never sleep (as on the moving line), in both worlds.
// Frames use the fixed step as frame time, so each frame runs exactly one physics step.
//
// The bare world is a copy of the scene's Box2D world taken after the warm-up (bench/BareWorld.h: every
// body in the live lists' order, switched-off pooled ones too, with its pose, velocities and fixtures,
// and the world's sleeping and continuous-collision settings; the broad phase's boxes made fresh), the
// kinematic wheels and teeth moving at the speed the engine moved them in the last warm-up frame. It steps
// with the same iterations and no contact listener. GRAVELMOOR_BENCH_LEAN_COPY=1 copies only the switched-on
// bodies, as before 24 December's fourth round.
//
//   bench_MainSceneFrame --benchmark_counters_tabular=true
//
// Counters: FrameOverBare reports engine_us (one frame), bare_us (one bare step) and their ratio, each
// the median over the turns of one simulated second;
// AllocationsPer1000Frames counts heap allocations (global operator new) per 1000 warm frames, in the
// bin and in the flowing game (drops, breaks, payments, upgrades polled).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BareWorld.h"
#include "bench/BenchScratch.h"
#include "bench/ShardBin.h"
#include "bench/WorldCensus.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "tests/heap/CountingHeap.h"

namespace {
// Off while a played game warms up, so a trace (GRAVELMOOR_ALLOCATION_TRACE) holds only the measured frames.
bool traceArmed = true;
}  // namespace

namespace {

using Size = Stonvik::ObjectPool::OreSize;

long AllocationsOver(Engine::Runtime& runtime, int frames);

constexpr float StepSeconds = 0.02f;
// The same solver passes as the scene's world.
constexpr int VelocityIterations = Stonvik::MainScene::VelocityIterations;
constexpr int PositionIterations = Stonvik::MainScene::PositionIterations;
// The bin: between the machine's walls, its floor just above the wheels' reach.
constexpr int WarmUpFrames = 150;

// The real main scene, headless, on a throw-away data folder.
class MainSceneRig {
  public:
    MainSceneRig() {
        runtime = std::make_unique<Engine::Runtime>();
        physics = std::make_unique<Engine::PhysicsWorld>(*runtime);
        runtime->SetFrameTime(StepSeconds);
        Stonvik::MainScene::Register(runtime->SceneManager());
        runtime->SceneManager().LoadScene(Stonvik::MainScene::Name);
        runtime->RunFrames(1);
    }

    ~MainSceneRig() {
        runtime->SceneManager().DestroyEverything();
        physics.reset();
        runtime.reset();
        Stonvik::Achievements::Journal::Clear();
        Engine::KeyValueStore::Close();
        Engine::Paths::ResetPersistentDataPath();
    }

    // Stops the drops, builds the bin and fills it with `count` small shards of the current ore.
    void FillBin(int count) {
        FillShardBin(runtime->SceneManager().ActiveScene(), count);
        physics->Box2DWorld().SetAllowSleeping(false);
        runtime->RunFrames(WarmUpFrames - 1);
        motion.Remember(physics->Box2DWorld());
        runtime->RunFrames(1);
    }

    // A copy of the scene's world as it stands, its kinematic parts moving as in the last frame.
    std::unique_ptr<BareWorld> Copy() {
        const bool lean = std::getenv("GRAVELMOOR_BENCH_LEAN_COPY") != nullptr;
        return std::make_unique<BareWorld>(
            World(), VelocityIterations, PositionIterations,
            lean ? BareWorld::VelocityOverride{} : motion.Override(StepSeconds),
            lean ? BareWorld::Copy::Lean : BareWorld::Copy::Whole);
    }

    int ActiveSmallShards() { return Stonvik::OreGenerator::Instance->Pool()->ActiveCount(Size::SMALL_ORE); }

    Engine::Runtime& Runtime() { return *runtime; }
    b2World& World() { return physics->Box2DWorld(); }

  private:
    BenchScratch scratch;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    KinematicMotion motion;
};

// The game as the headless runner plays it: the loading scene applies the shipped tuning and opens the
// main scene, and the auto-player buys, claims levels, builds ores, takes offers and taps chests once a
// simulated second. GRAVELMOOR_BENCH_SAVE names a data folder to start from (copied first), else the
// game starts fresh.
class PlayedGame {
  public:
    PlayedGame() {
        if (const char* save = std::getenv("GRAVELMOOR_BENCH_SAVE")) {
            std::filesystem::copy(
                save, Engine::Paths::PersistentDataPath(),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        traceArmed = false;
        runtime = std::make_unique<Engine::Runtime>();
        physics = std::make_unique<Engine::PhysicsWorld>(*runtime);
        Stonvik::LoadingScene::Register(runtime->SceneManager(), {});
        Stonvik::MainScene::Register(runtime->SceneManager());
        runtime->SceneManager().LoadScene(Stonvik::LoadingScene::Name);
        while (runtime->SceneManager().ActiveScene().Name() != Stonvik::MainScene::Name) {
            runtime->Tick();
        }
        runtime->SetFrameTime(static_cast<float>(Engine::Time::FixedDeltaTime()));
        pointer.emplace(*runtime);
        runtime->RemoveSystem(&*pointer);
    }

    ~PlayedGame() {
        pointer.reset();
        runtime->SceneManager().DestroyEverything();
        physics.reset();
        runtime.reset();
        Stonvik::Achievements::Journal::Clear();
        Engine::KeyValueStore::Close();
        Engine::Paths::ResetPersistentDataPath();
    }

    // Whole simulated seconds, one auto-player decision after each; its taps land in the next frame.
    // Counts the allocations of every frame but those that wrote the 60 s auto-save.
    void Play(int seconds, bool taps = true) {
        const int framesPerSecond = static_cast<int>(std::lround(1.0 / Engine::Time::FixedDeltaTime()));
        for (int second = 0; second < seconds; ++second) {
            if (taps) {
                runtime->AddSystem(&*pointer);
            }
            CountedTick();
            if (taps) {
                runtime->RemoveSystem(&*pointer);
            }
            for (int frame = 1; frame < framesPerSecond; ++frame) {
                CountedTick();
            }
            if (taps) {
                autoPlayer.Step();
            }
        }
    }

    long OutsideAutoSave() const { return outsideAutoSave; }
    // Of those, the allocations of frames that grew the shard pool (a new peak of shards in play) and of
    // the frame after (the new shard's shapes): the one build a warm game still makes.
    long InPoolGrowth() const { return inPoolGrowth; }
    long InAutoSave() const { return inAutoSave; }
    long Frames() const { return frames; }
    // Counting (and tracing) starts afresh from here.
    void ResetCounts() {
        outsideAutoSave = inAutoSave = inPoolGrowth = frames = 0;
        traceArmed = true;
    }

  private:
    void CountedTick() {
        const auto saves = Stonvik::Core::Saving::PlayerDataLogic::SavesWritten();
        const int pooled = PooledShards();
        const long traced = Stonvik::Testing::CountingHeap::TraceMark();
        const long counted = AllocationsOver(*runtime, 1);
        const bool saved = Stonvik::Core::Saving::PlayerDataLogic::SavesWritten() != saves;
        (saved ? inAutoSave : outsideAutoSave) += counted;
        const bool poolGrew = PooledShards() != pooled;
        if (!saved && (poolGrew || poolGrewLastFrame)) {
            inPoolGrowth += counted;
        }
        // The trace keeps only what the figures outside the auto-save and pool growth count.
        if (saved || poolGrew || poolGrewLastFrame) {
            Stonvik::Testing::CountingHeap::DropTraceSince(traced);
        }
        poolGrewLastFrame = poolGrew;
        ++frames;
    }

    static int PooledShards() {
        const Stonvik::ObjectPool* pool = Stonvik::OreGenerator::Instance->Pool();
        return pool->Count(Size::BIG_ORE) + pool->Count(Size::MEDIUM_ORE) + pool->Count(Size::SMALL_ORE);
    }

    BenchScratch scratch;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    std::optional<Engine::UiInput> pointer;
    Stonvik::AutoPlayer autoPlayer;
    long outsideAutoSave = 0;
    long inAutoSave = 0;
    long inPoolGrowth = 0;
    bool poolGrewLastFrame = false;
    long frames = 0;
};

double Microseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

void MainSceneFrame(benchmark::State& state) {
    MainSceneRig rig;
    rig.FillBin(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.Runtime().Tick();
    }
    state.counters["shards"] = rig.ActiveSmallShards();
}

void BareBox2DStep(benchmark::State& state) {
    MainSceneRig rig;
    rig.FillBin(static_cast<int>(state.range(0)));
    std::unique_ptr<BareWorld> bare = rig.Copy();
    for (auto _ : state) {
        bare->Step(StepSeconds);
    }
    state.counters["dynamic_bodies"] = bare->DynamicBodies();
}

// Both sides in one run, in turns of 50 steps, so the ratio compares figures taken at the same moment.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Medians over the turns (one simulated second each way), not sums: the game writes its save once a
// minute, and on a busy disk one such write waits longer than many frames take.
void FrameOverBare(benchmark::State& state) {
    constexpr int Turn = 50;
    MainSceneRig rig;
    rig.FillBin(static_cast<int>(state.range(0)));
    std::unique_ptr<BareWorld> bare = rig.Copy();
    if (std::getenv("GRAVELMOOR_BENCH_CENSUS") != nullptr) {
        WorldCensus::Of(rig.World()).Print("live");
        WorldCensus::Of(bare->World()).Print("bare");
    }
    std::vector<double> engine;
    std::vector<double> plain;
    std::vector<double> ratio;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Turn; ++i) {
            rig.Runtime().Tick();
        }
        const double engineUs = Microseconds(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < Turn; ++i) {
            bare->Step(StepSeconds);
        }
        const double bareUs = Microseconds(start);
        engine.push_back(engineUs / Turn);
        plain.push_back(bareUs / Turn);
        ratio.push_back(engineUs / bareUs);
    }
    state.counters["shards"] = rig.ActiveSmallShards();
    state.counters["engine_us"] = Median(engine);
    state.counters["bare_us"] = Median(plain);
    state.counters["ratio"] = Median(ratio);
}

long AllocationsOver(Engine::Runtime& runtime, int frames) {
    Stonvik::Testing::CountingHeap::OpenTraceFile();
    const long before = Stonvik::Testing::CountingHeap::Allocations();
    Stonvik::Testing::CountingHeap::Trace(traceArmed);
    runtime.RunFrames(frames);
    Stonvik::Testing::CountingHeap::Trace(false);
    return Stonvik::Testing::CountingHeap::Allocations() - before;
}

void AllocationsPer1000FramesInTheBin(benchmark::State& state) {
    MainSceneRig rig;
    rig.FillBin(static_cast<int>(state.range(0)));
    long counted = 0;
    for (auto _ : state) {
        counted += AllocationsOver(rig.Runtime(), 1000);
    }
    state.counters["allocs_per_1000_frames"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
}

// The game as it plays: ore drops, breaks and is paid; the pools are warm after two minutes.
void AllocationsPer1000FramesFlowing(benchmark::State& state) {
    MainSceneRig rig;
    rig.Runtime().RunFor(120);
    long counted = 0;
    for (auto _ : state) {
        counted += AllocationsOver(rig.Runtime(), 1000);
    }
    state.counters["allocs_per_1000_frames"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["lumps_dropped"] = static_cast<double>(Stonvik::OreGenerator::Instance->LumpsDropped());
}

// A played game, fresh and played for `state.range(0)` simulated seconds first (or from the saved game
// GRAVELMOOR_BENCH_SAVE names, played for that long), then measured over 20 s stretches of play: with
// the auto-player's taps when `state.range(1)` is 1, else the machine running on its own (chests, offers
// and the level bar come and go, nobody taps).
void AllocationsPer1000FramesPlayed(benchmark::State& state) {
    PlayedGame game;
    game.Play(static_cast<int>(state.range(0)));
    // What the last taps bought is built when the machine next looks (teeth, a new ore): not measured.
    game.Play(10, false);
    game.ResetCounts();
    for (auto _ : state) {
        game.Play(20, state.range(1) != 0);
    }
    const double thousands = static_cast<double>(game.Frames()) / 1000.0;
    state.counters["allocs_per_1000_frames"] = static_cast<double>(game.OutsideAutoSave()) / thousands;
    state.counters["in_autosave"] = static_cast<double>(game.InAutoSave()) / thousands;
    state.counters["of_them_pool_growth"] = static_cast<double>(game.InPoolGrowth()) / thousands;
    if (const Stonvik::Core::Player* player = Stonvik::Core::Player::Instance) {
        state.counters["money_digits"] = static_cast<double>(player->playerMoney.ToString().size());
        state.counters["level"] = player->Level;
    }
}

BENCHMARK(MainSceneFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOverBare)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(AllocationsPer1000FramesInTheBin)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(AllocationsPer1000FramesFlowing)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(AllocationsPer1000FramesPlayed)
    ->ArgsProduct({{300, 1800}, {0, 1}})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
