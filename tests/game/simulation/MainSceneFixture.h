#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/scenes/MainScene.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {

// The real main scene, headless, fixed seed, fresh data folder, started (one frame run).
class MainSceneFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The machine alone unless a test asks for chests: a chest's body joins the physics world's
        // broad phase, which reorders the contacts of the whole pile and so plays another game.
        Core::Consts::BonusChest = false;
    }

    Core::Player& StartMainScene() {
        MainScene::Register(Runtime().SceneManager());
        Runtime().SceneManager().LoadScene(MainScene::Name);
        Runtime().RunFrames(1);
        return *Core::Player::Instance;
    }
    Engine::Scene& Scene() { return Runtime().SceneManager().ActiveScene(); }
    OreGenerator& Generator() { return *OreGenerator::Instance; }
    ObjectPool& Pool() { return *OreGenerator::Instance->Pool(); }
    int ActiveOre() {
        return Pool().ActiveCount(ObjectPool::OreSize::BIG_ORE) +
               Pool().ActiveCount(ObjectPool::OreSize::MEDIUM_ORE) +
               Pool().ActiveCount(ObjectPool::OreSize::SMALL_ORE);
    }
};

}  // namespace Stonvik::Testing
