// Cost of one physics step for a pile of falling ore pieces: a bare Box2D world against the same bodies
// built from our components and stepped by the Runtime's fixed step. Each run drops N pieces (circles
// and squares in turn) into a static box and simulates 150 steps (3 s) from rest, so the timing covers
// the fall, the landing contacts and the settling pile.
//
//   bench_PhysicsStep --benchmark_counters_tabular=true
//
// Counters: us_per_step for each side; EngineOverBare reports bare_us, engine_us and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float StepSeconds = 0.02f;
constexpr int StepsPerRun = 150;
constexpr int Columns = 25;
constexpr float Spacing = 0.6f;
constexpr float PieceRadius = 0.2f;
constexpr float PieceHalfSide = 0.18f;

struct Slot {
    float x;
    float y;
    bool circle;
};

// Where piece i starts: a grid over the box, circles and squares alternating.
Slot PieceSlot(int i) {
    int column = i % Columns;
    int row = i / Columns;
    return {-7.2f + Spacing * static_cast<float>(column), 1.0f + Spacing * static_cast<float>(row),
            i % 2 == 0};
}

// The static box: a floor and two walls, 16 units wide.
struct Wall {
    float x, y, halfWidth, halfHeight;
};
constexpr Wall Walls[] = {{0, -0.5f, 8.5f, 0.5f}, {-8, 20, 0.5f, 20}, {8, 20, 0.5f, 20}};

class BareWorld {
  public:
    explicit BareWorld(int pieces) : world(b2Vec2(0, -9.81f)) {
        b2BodyDef boxDefinition;
        b2Body* box = world.CreateBody(&boxDefinition);
        for (const Wall& wall : Walls) {
            b2PolygonShape shape;
            shape.SetAsBox(wall.halfWidth, wall.halfHeight, b2Vec2(wall.x, wall.y), 0);
            box->CreateFixture(&shape, 0);
        }
        for (int i = 0; i < pieces; ++i) {
            Slot slot = PieceSlot(i);
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(slot.x, slot.y);
            b2Body* body = world.CreateBody(&definition);
            b2FixtureDef fixture;
            fixture.density = 1;
            fixture.friction = 0.4f;
            b2CircleShape circle;
            circle.m_radius = PieceRadius;
            b2PolygonShape square;
            square.SetAsBox(PieceHalfSide, PieceHalfSide);
            fixture.shape = slot.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&square);
            body->CreateFixture(&fixture);
        }
    }

    void Step() { world.Step(StepSeconds, 8, 3); }

  private:
    b2World world;
};

class EngineWorld {
  public:
    explicit EngineWorld(int pieces)
        : runtime(std::make_unique<Engine::Runtime>()),
          physics(std::make_unique<Engine::PhysicsWorld>(*runtime)) {
        runtime->SetFrameTime(StepSeconds);
        Engine::Scene& scene = runtime->SceneManager().ActiveScene();
        for (const Wall& wall : Walls) {
            Engine::SceneObject* object = scene.CreateObject("Wall");
            object->Transform().SetPosition({wall.x, wall.y});
            object->AddComponent<Engine::BoxCollider2D>()->SetSize({2 * wall.halfWidth, 2 * wall.halfHeight});
        }
        for (int i = 0; i < pieces; ++i) {
            Slot slot = PieceSlot(i);
            Engine::SceneObject* object = scene.CreateObject("Shard");
            object->Transform().SetPosition({slot.x, slot.y});
            object->AddComponent<Engine::Rigidbody2D>()->SetAngularDamping(0);
            if (slot.circle) {
                object->AddComponent<Engine::CircleCollider2D>()->SetRadius(PieceRadius);
            } else {
                object->AddComponent<Engine::BoxCollider2D>()->SetSize(
                    {2 * PieceHalfSide, 2 * PieceHalfSide});
            }
        }
    }

    ~EngineWorld() {
        // The world lets go of its bodies first; then the runtime tears the scene down.
        physics.reset();
        runtime.reset();
    }

    // One frame of exactly one fixed step, with the frame's updates around it.
    void Step() { runtime->Tick(); }

  private:
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
};

template <class World>
double RunMicroseconds(int pieces) {
    World world(pieces);
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < StepsPerRun; ++step) {
        world.Step();
    }
    std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

template <class World>
void TimeSteps(benchmark::State& state) {
    int pieces = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(pieces);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < StepsPerRun; ++step) {
            world->Step();
        }
        std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed.count();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = total / (static_cast<double>(state.iterations()) * StepsPerRun);
}

void BareBox2D(benchmark::State& state) {
    TimeSteps<BareWorld>(state);
}
void EngineComponents(benchmark::State& state) {
    TimeSteps<EngineWorld>(state);
}

// Both sides in one run, so the ratio compares numbers taken on the same machine at the same moment.
void EngineOverBare(benchmark::State& state) {
    int pieces = static_cast<int>(state.range(0));
    double bare = 0;
    double engine = 0;
    for (auto _ : state) {
        bare += RunMicroseconds<BareWorld>(pieces);
        engine += RunMicroseconds<EngineWorld>(pieces);
    }
    double steps = static_cast<double>(state.iterations()) * StepsPerRun;
    state.counters["bare_us"] = bare / steps;
    state.counters["engine_us"] = engine / steps;
    state.counters["ratio"] = engine / bare;
}

BENCHMARK(BareBox2D)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineComponents)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineOverBare)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
