// Nanoseconds per call of the game's own sine, cosine and arc tangent, and of the C library names the
// physics library calls (sincosf turns every body). Angles are a table of the wheels' and shards' range
// (a few turns either way) with some far turns of a long session; one call per table entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "engine/core/Trig.h"

namespace {

using Engine::Trig;

const std::vector<float>& Angles() {
    static const std::vector<float> angles = [] {
        std::vector<float> values;
        std::mt19937 random(12);
        std::uniform_real_distribution<float> turns(-40.0f, 40.0f);
        std::uniform_real_distribution<float> farTurns(-2e5f, 2e5f);
        for (int i = 0; i < 4096; ++i) {
            values.push_back(i % 8 == 7 ? farTurns(random) : turns(random));
        }
        return values;
    }();
    return angles;
}

template <typename Call>
void OverAngles(benchmark::State& state, Call call) {
    const std::vector<float>& angles = Angles();
    for (auto _ : state) {
        for (float angle : angles) {
            call(angle);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * angles.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Sin(benchmark::State& state) {
    OverAngles(state, [](float a) { benchmark::DoNotOptimize(Trig::Sin(a)); });
}
BENCHMARK(BM_Sin);

void BM_Cos(benchmark::State& state) {
    OverAngles(state, [](float a) { benchmark::DoNotOptimize(Trig::Cos(a)); });
}
BENCHMARK(BM_Cos);

void BM_SinCos(benchmark::State& state) {
    OverAngles(state, [](float a) { benchmark::DoNotOptimize(Trig::SinCos(a)); });
}
BENCHMARK(BM_SinCos);

// As in a physics step, through the program's sincosf: every body's angle is asked for by each of its
// contacts and then its fixtures, four times a step in mixed order, and then every body turns a little.
void BM_LibrarySincosfTurningBodies(benchmark::State& state) {
    using SinCosName = void (*)(float, float*, float*);
    volatile SinCosName call = &sincosf;
    constexpr std::size_t Bodies = 300;
    constexpr std::size_t AsksPerStep = 4;
    std::vector<float> angles(Angles().begin(), Angles().begin() + Bodies);
    std::vector<std::size_t> order;
    for (std::size_t ask = 0; ask < AsksPerStep; ++ask) {
        for (std::size_t i = 0; i < Bodies; ++i) {
            order.push_back((i * 7 + ask * 101) % Bodies);
        }
    }
    for (auto _ : state) {
        for (std::size_t body : order) {
            float s = 0;
            float c = 0;
            call(angles[body], &s, &c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
        for (float& angle : angles) {
            angle += 0.013f;
        }
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * order.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibrarySincosfTurningBodies);

// What the physics library pays per body pose: the program's sincosf, called through a pointer as a
// shared library's call reaches it.
void BM_LibrarySincosf(benchmark::State& state) {
    using SinCosName = void (*)(float, float*, float*);
    volatile SinCosName call = &sincosf;
    OverAngles(state, [&](float a) {
        float s = 0;
        float c = 0;
        call(a, &s, &c);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
    });
}
BENCHMARK(BM_LibrarySincosf);

void BM_Atan2(benchmark::State& state) {
    OverAngles(state, [&](float a) { benchmark::DoNotOptimize(Trig::Atan2(a, 7.5f - a * 0.25f)); });
}
BENCHMARK(BM_Atan2);

}  // namespace

BENCHMARK_MAIN();
