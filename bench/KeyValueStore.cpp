// Cost of the key-value store's writes and reads. Every write is one committed statement in WAL mode
// with synchronous=FULL, so a save of the record and its run rates costs a few of these per minute.
// FULL waits for one fsync of the log per write (a few tenths of a millisecond on a local disk); NORMAL
// would be ten times faster but can lose the last writes on power loss, and a save is rare enough.
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A fresh data folder per benchmark, so the store starts empty and its file is on the real disk.
class BenchDataFolder {
  public:
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Engine::Paths::SetPersistentDataPath(folder);
    }
    ~BenchDataFolder() {
        Engine::KeyValueStore::Close();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

  private:
    std::filesystem::path folder;
};

void SetStringOfASaveRecord(benchmark::State& state) {
    BenchDataFolder data;
    std::string record(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        // A changed record each time: SQLite skips rewriting a row whose bytes did not change.
        record[0] = record[0] == 'x' ? 'y' : 'x';
        Engine::KeyValueStore::SetString("GravelmoorSave", record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(SetStringOfASaveRecord)->Arg(256)->Arg(4096)->Arg(65536);

void SetFloatRunRate(benchmark::State& state) {
    BenchDataFolder data;
    float value = 0.0f;
    for (auto _ : state) {
        Engine::KeyValueStore::SetFloat("income_s", value);
        value += 1.0f;
    }
}
BENCHMARK(SetFloatRunRate);

void GetStringOfASaveRecord(benchmark::State& state) {
    BenchDataFolder data;
    Engine::KeyValueStore::SetString("GravelmoorSave", std::string(4096, 'x'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::KeyValueStore::GetString("GravelmoorSave"));
    }
}
BENCHMARK(GetStringOfASaveRecord);

}  // namespace

BENCHMARK_MAIN();
