#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/BigInteger.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

// Counts every allocation of this test program, so a test can tell whether a stretch of frames
// allocated at all. Pooled shards are toggled by the hundred every second; that must stay free.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

class Shard : public Engine::Component {
  public:
    int updates = 0;
    using Engine::Component::StartRoutine;

  protected:
    void Update() override { ++updates; }
};

Engine::Routine Poll(int& polls) {
    while (true) {
        ++polls;
        co_await Engine::WaitSeconds(0.1f);
    }
}

// A countdown like an offer's: a few steps, then it ends.
Engine::Routine Countdown(int& steps) {
    for (int step = 0; step < 3; ++step) {
        ++steps;
        co_await Engine::WaitSeconds(0.1f);
    }
}

}  // namespace

using AllocationTest = CoreTest;

TEST_F(AllocationTest, WarmFramesAndPoolTogglesDoNotAllocate) {
    long atStart = allocations.load();
    Engine::SceneObject* pool = Scene().CreateObject("Pool");
    std::vector<Engine::SceneObject*> shards;
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject* shard = Scene().CreateObject("Shard", pool);
        shard->SetTag("Ore");
        shard->AddComponent<Shard>();
        Scene().CreateObject("Sprite", shard)->AddComponent<Shard>();
        shards.push_back(shard);
    }
    int polls = 0;
    pool->AddComponent<Shard>()->StartRoutine(Poll(polls));
    runtime.RunFrames(30);  // warm: lists have grown to their working size

    long before = allocations.load();
    ASSERT_GT(before - atStart, 400) << "the counter sees the objects being built";
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t i = static_cast<std::size_t>(frame % 2); i < shards.size(); i += 2) {
            shards[i]->SetActive(!shards[i]->ActiveSelf());
        }
        runtime.Tick();
    }
    long during = allocations.load() - before;

    EXPECT_EQ(during, 0);
    EXPECT_GT(polls, 10) << "the routine kept running through the measured frames";
    EXPECT_GT(shards[0]->GetComponent<Shard>()->updates, 30);
}

TEST_F(AllocationTest, MoneyIsCountedAndWarmInPlaceMoneyArithmeticAllocatesNothing) {
    long atStart = allocations.load();
    Engine::BigInteger balance = Engine::BigInteger::Parse("123456789012345678901234567890");
    Engine::BigInteger credited;
    Engine::BigInteger before;
    ASSERT_GT(allocations.load() - atStart, 0) << "the numbers' own storage is not counted";

    // What paying shards and working out a price do, warmed up once, then a thousand times over.
    Engine::BigInteger earned;
    Engine::BigInteger price;
    auto pay = [&](float amount) {
        before = balance;
        earned.AssignTruncated(amount);
        balance += earned;
        credited += balance;
        credited -= before;
        price.AssignTruncated(amount);
        price.MultiplyUnsigned(700);
        price.AddUnsigned(5000);
    };
    pay(1.5e30f);
    long warm = allocations.load();
    for (int i = 0; i < 1000; ++i) {
        pay(static_cast<float>(i) * 37.5f);
    }
    EXPECT_EQ(allocations.load() - warm, 0);
    EXPECT_GT(balance, Engine::BigInteger::Parse("123456789012345678901234567890"));
}

TEST_F(AllocationTest, RoutinesStartedOverAndOverTakeNothingNewOnceOneHasRun) {
    auto* owner = Scene().CreateObject("Offer")->AddComponent<Shard>();
    int steps = 0;
    owner->StartRoutine(Countdown(steps));
    runtime.RunFor(1);
    ASSERT_EQ(steps, 3);

    const long before = allocations.load();
    for (int offer = 0; offer < 20; ++offer) {
        owner->StartRoutine(Countdown(steps));
        runtime.RunFor(1);
    }
    EXPECT_EQ(allocations.load() - before, 0) << "each start made a new frame or record";
    EXPECT_EQ(steps, 3 + 20 * 3) << "every countdown ran to its end";
}

// A released block serves only requests of its own size class: a larger one handed the smaller block
// would write past its end.
TEST(RecycledBlocksTest, AReleasedBlockServesItsOwnSizeClassOnly) {
    struct Case {
        std::size_t released;
        std::size_t asked;
        bool sameBlock;
    };
    const Case cases[] = {
        {40, 40, true},   {40, 64, true},    {64, 1, true},      {64, 65, false},
        {100, 128, true}, {128, 129, false}, {4096, 4033, true},
    };
    for (const Case& c : cases) {
        void* block = Engine::RecycledBlocks::Allocate(c.released);
        Engine::RecycledBlocks::Release(block, c.released);
        void* next = Engine::RecycledBlocks::Allocate(c.asked);
        if (c.sameBlock) {
            EXPECT_EQ(next, block) << c.released << " then " << c.asked;
        } else {
            EXPECT_NE(next, block) << c.released << " then " << c.asked;
        }
        // Filled to its last byte: a sanitizer build sees a block too small for the request.
        std::memset(next, 0xA5, c.asked);
        Engine::RecycledBlocks::Release(next, c.asked);
    }
    // Above the largest class a block goes back to the heap rather than wait.
    const std::size_t waiting = Engine::RecycledBlocks::WaitingBlocks();
    Engine::RecycledBlocks::Release(Engine::RecycledBlocks::Allocate(5000), 5000);
    EXPECT_EQ(Engine::RecycledBlocks::WaitingBlocks(), waiting);
}
