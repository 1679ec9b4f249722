#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Player.h"
#include "game/scenes/MainScene.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {

// The real main scene, headless, with pointer routing, so its screens are read and played
// as a player meets them.
class MainSceneUiFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = std::make_unique<Engine::UiInput>(Runtime());
    }
    void TearDown() override {
        ui.reset();
        GameFixture::TearDown();
    }

    Core::Player& StartMainScene() {
        MainScene::Register(Runtime().SceneManager());
        Runtime().SceneManager().LoadScene(MainScene::Name);
        Runtime().RunFrames(1);
        return *Core::Player::Instance;
    }

    static Engine::SceneObject& Object(std::string_view path) {
        Engine::SceneObject* object = Engine::UiQuery::FindObject(path);
        if (object == nullptr) {
            throw std::runtime_error("no object at " + std::string(path));
        }
        return *object;
    }

    template <class T>
    static T& Get(std::string_view path) {
        T* component = Object(path).GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("missing component at " + std::string(path));
        }
        return *component;
    }

    // A tap at the button's centre through the real pointer route; fails the test when something else
    // would take the tap (covered or hidden).
    template <class W = Engine::Button>
    void Tap(std::string_view path) {
        auto& button = Get<W>(path);
        ASSERT_TRUE(Engine::UiQuery::CanPress(button)) << path << " cannot be pressed by a tap";
        Engine::UiQuery::Click(Runtime(), button);
    }

    void PressKey(Engine::Key key) {
        Engine::Input::QueueKeyDown(key);
        Runtime().RunFrames(1);
        Engine::Input::QueueKeyUp(key);
        Runtime().RunFrames(1);
    }

    std::unique_ptr<Engine::UiInput> ui;
};

}  // namespace Stonvik::Testing
