#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
#include "tests/game/simulation/EmptyMachineFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

class ObjectPoolTest : public EmptyMachineFixture {
  protected:
    // The answer the pool must give: the first object of the size, in order of creation, that is free.
    Engine::SceneObject* FirstFreeInListOrder(Size size) {
        for (const auto& handle : Pool().Objects(size)) {
            Engine::SceneObject* object = handle.Get();
            if (object != nullptr && !object->IsDestroyed() && !object->ActiveInHierarchy()) {
                return object;
            }
        }
        return nullptr;
    }

    std::vector<Engine::SceneObject*> PlaceMany(Size size, int count) {
        std::vector<Engine::SceneObject*> placed;
        for (int i = 0; i < count; ++i) {
            placed.push_back(&Place(size, {-1.5f + 0.3f * static_cast<float>(i % 10), 2.0f}));
        }
        return placed;
    }

    // Takes pieces until none of the returned ones is left, checking every answer against the list.
    void ExpectReuseInListOrder(Size size, int returned) {
        for (int i = 0; i < returned; ++i) {
            Engine::SceneObject* expected = FirstFreeInListOrder(size);
            ASSERT_NE(expected, nullptr) << "take " << i;
            ASSERT_EQ(Pool().GetObjectFromPool(size), expected) << "take " << i;
            expected->SetParent(nullptr, false);
            expected->SetActive(true);
        }
        const int before = Pool().Count(size);
        ASSERT_EQ(FirstFreeInListOrder(size), nullptr);
        Engine::SceneObject* grown = Pool().GetObjectFromPool(size);
        EXPECT_EQ(Pool().Count(size), before + 1) << "with every piece in use the pool grows";
        EXPECT_EQ(grown, Pool().Objects(size).back().Get());
    }
};

struct ReturnPath {
    const char* name;
    Size size;
    std::function<void(ObjectPool&, Engine::SceneObject&)> giveBack;
    // The game's own ways back park the piece under the pool; other code may only switch it off.
    bool parksUnderPool = true;
};

void PrintTo(const ReturnPath& path, std::ostream* out) {
    *out << path.name;
}

void Pay(ObjectPool&, Engine::SceneObject& piece) {
    piece.GetComponent<OreDebris>()->DestroyDebris();
}

void FlingOverTheWall(ObjectPool& pool, Engine::SceneObject& piece) {
    piece.Transform().SetPosition({500, 500});
    pool.ReturnStrays({-100, -100}, {100, 100});
}

void SwitchOff(ObjectPool&, Engine::SceneObject& piece) {
    piece.SetActive(false);
}

class ObjectPoolReturnTest : public ObjectPoolTest, public ::testing::WithParamInterface<ReturnPath> {};

// Pieces come back in another order than they were made (and the pool grew meanwhile); every search
// still gives the first free one in order of creation, whichever way they came back.
TEST_P(ObjectPoolReturnTest, TheFirstFreePieceInOrderOfCreationIsTakenFirst) {
    const ReturnPath& path = GetParam();
    const int count = Pool().Count(path.size) + 6;
    std::vector<Engine::SceneObject*> placed = PlaceMany(path.size, count);
    ASSERT_EQ(FirstFreeInListOrder(path.size), nullptr);

    const std::vector<int> returnOrder = {count - 1, 4, count - 3, 0, 2};
    for (int index : returnOrder) {
        Engine::SceneObject& piece = *placed[static_cast<std::size_t>(index)];
        path.giveBack(Pool(), piece);
        ASSERT_FALSE(piece.ActiveInHierarchy());
        if (path.parksUnderPool) {
            EXPECT_EQ(piece.Parent(), &Pool().GameObject()) << "an idle piece waits under the pool";
        }
    }
    ExpectReuseInListOrder(path.size, static_cast<int>(returnOrder.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryWayBack, ObjectPoolReturnTest,
                         ::testing::Values(ReturnPath{"SmallPaid", Size::SMALL_ORE, Pay},
                                           ReturnPath{"SmallStray", Size::SMALL_ORE, FlingOverTheWall},
                                           ReturnPath{"SmallSwitchedOff", Size::SMALL_ORE, SwitchOff, false},
                                           ReturnPath{"MediumStray", Size::MEDIUM_ORE, FlingOverTheWall},
                                           ReturnPath{"MediumSwitchedOff", Size::MEDIUM_ORE, SwitchOff,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The part of a piece that tells the pool it went idle is switched off on its own, the pool looks
// meanwhile, and then the piece goes idle unheard: it must still be found.
TEST_F(ObjectPoolTest, APieceWhoseReportingPartIsOffIsStillFound) {
    std::vector<Engine::SceneObject*> placed = PlaceMany(Size::SMALL_ORE, Pool().Count(Size::SMALL_ORE) + 2);
    Engine::SceneObject& quiet = *placed[1];
    quiet.GetComponent<OreDebris>()->SetEnabled(false);
    // A search while it is still in use.
    Engine::SceneObject* grown = Pool().GetObjectFromPool(Size::SMALL_ORE);
    ASSERT_NE(grown, &quiet);
    quiet.SetActive(false);
    EXPECT_EQ(Pool().GetObjectFromPool(Size::SMALL_ORE), &quiet);
}

// Lumps too: with room for several, a lump given back is taken again before a new one is made.
TEST_F(ObjectPoolTest, ALumpGivenBackIsReusedBeforeTheCapIsReached) {
    Generator().maxItemsCount = 4;
    std::vector<Engine::SceneObject*> lumps = PlaceMany(Size::BIG_ORE, 3);
    Generator().DestroyLimitedOre(lumps[1]);
    Generator().DestroyLimitedOre(lumps[0]);
    EXPECT_EQ(Pool().GetObjectFromPool(Size::BIG_ORE), lumps[0]);
    lumps[0]->SetActive(true);
    EXPECT_EQ(Pool().GetObjectFromPool(Size::BIG_ORE), lumps[1]);
    EXPECT_EQ(Pool().Count(Size::BIG_ORE), 3);
}

}  // namespace
}  // namespace Stonvik::Testing
