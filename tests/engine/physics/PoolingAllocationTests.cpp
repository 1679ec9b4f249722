#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "PhysicsFixture.h"

// Counts every allocation made through operator new in this test program, so a test can show that a
// warm pool of shards cycles without touching the heap.
namespace {
std::atomic<long> heapAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The standard library's temporary buffers ask for memory this way; they must come from the same heap.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using Engine::SceneObject;
using Engine::Vector2;

// A pool of shards that land on a floor, are put away, and dropped again, as the ore pool does every
// second; each landing raises contact events that a listener hears.
class ShardPool : public PhysicsFixture {
  protected:
    std::vector<SceneObject*> shards;
    ContactLog* floorLog = nullptr;

    ShardPool() {
        floorLog = Floor()->AddComponent<ContactLog>();
        floorLog->entries.reserve(100000);
        for (int i = 0; i < 60; ++i) {
            shards.push_back(Ball("Shard", {0, 0}, 0.2f));
        }
    }

    void Cycle() {
        for (SceneObject* shard : shards) {
            shard->SetActive(false);
        }
        physics.FixedStep(Step);
        for (std::size_t i = 0; i < shards.size(); ++i) {
            shards[i]->Transform().SetPosition(
                {-6 + 0.45f * static_cast<float>(i % 27), 0.6f + 0.5f * (i / 27)});
            shards[i]->SetActive(true);
        }
        for (int step = 0; step < 25; ++step) {
            physics.FixedStep(Step);
        }
    }
};

TEST_F(ShardPool, WarmPoolCyclesWithoutHeapAllocations) {
    Cycle();
    Cycle();
    long before = heapAllocations.load();
    std::size_t landingsBefore = floorLog->entries.size();

    for (int i = 0; i < 5; ++i) {
        Cycle();
    }

    EXPECT_EQ(heapAllocations.load() - before, 0);
    EXPECT_GE(floorLog->entries.size() - landingsBefore, 5u * 27u) << "every cycle lands a row of shards";
}

}  // namespace
