#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Handle.h"

namespace {

struct Piece : Engine::Trackable {};

TEST(HandleTest, AnObjectMadeWhereADeadOneLivedDoesNotReviveTheDeadOnesHandles) {
    auto first = std::make_unique<Piece>();
    Engine::Handle<Piece> toFirst = first.get();
    Engine::Handle<Piece> copied = toFirst;
    first.reset();
    // Made right after the death, it takes the slot just freed.
    auto second = std::make_unique<Piece>();
    Engine::Handle<Piece> toSecond = second.get();
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(copied);
    EXPECT_EQ(toSecond.Get(), second.get());
    second.reset();
    EXPECT_FALSE(toSecond);
}

TEST(HandleTest, HandlesReadTrueWhileTheTableGrowsAndFalseOnceTheirObjectsAreGone) {
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<Engine::Handle<Piece>> handles;
    // Far more objects than any table starts with, so it moves several times under the handles.
    for (int i = 0; i < 5000; ++i) {
        pieces.push_back(std::make_unique<Piece>());
        handles.emplace_back(pieces.back().get());
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_EQ(handles[i].Get(), pieces[i].get()) << "handle " << i;
    }
    // Every other one dies; their slots are reused by as many new objects.
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        pieces[i].reset();
    }
    std::vector<std::unique_ptr<Piece>> newer;
    for (int i = 0; i < 2500; ++i) {
        newer.push_back(std::make_unique<Piece>());
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_EQ(handles[i].Get(), pieces[i].get()) << "handle " << i;
    }
}

TEST(HandleTest, AnEmptyHandleIsNullAndEqualToADeadOne) {
    Engine::Handle<Piece> empty;
    auto piece = std::make_unique<Piece>();
    Engine::Handle<Piece> dead = piece.get();
    EXPECT_FALSE(dead == empty);
    piece.reset();
    EXPECT_FALSE(empty);
    EXPECT_TRUE(dead == empty);
}

}  // namespace
