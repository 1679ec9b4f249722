#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Player.h"
#include "game/scenes/MainScreenLayout.h"
#include "game/ui/UpgradeButton.h"
#include "sdk/haptics/Haptics.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {

// A fresh game with the main screen's interface (read-outs, upgrade tabs, covering panels, the dialog and
// the rewarded-video service) around Player, and real pointer routing, so a test taps what a player taps.
class MainScreenFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Sdk::Haptics::ResetCounts();
        ui = std::make_unique<Engine::UiInput>(Runtime());
    }

    void TearDown() override {
        ui.reset();
        GameFixture::TearDown();
    }

    // Builds the screen, then Player, and runs the first frame (the scene starts).
    Core::Player& StartScreen() {
        MainScreenLayout::BuildMainScreen(Runtime().SceneManager().ActiveScene());
        return StartGame();
    }

    static Engine::SceneObject& Object(std::string_view path) {
        Engine::SceneObject* object = Engine::UiQuery::FindObject(path);
        EXPECT_NE(object, nullptr) << "no object at " << path;
        if (object == nullptr) {
            throw std::runtime_error("missing object " + std::string(path));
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

    static UI::UpgradeButton& Upgrade(std::string_view name) { return Get<UI::UpgradeButton>(name); }
    static std::string ValueText(std::string_view name) { return Upgrade(name).descriptionPro.Get()->Text(); }
    static std::string CostText(std::string_view name) { return Upgrade(name).cost.Get()->Text(); }
    static float Opacity(std::string_view name) { return Get<Engine::Image>(name).Alpha(); }
    static std::string LabelText(std::string_view path) { return Get<Engine::Label>(path).Text(); }

    // A tap at the button's centre through the real pointer route; fails the test when something else
    // would take the tap (covered or hidden).
    void Tap(std::string_view path) {
        auto& button = Get<Engine::Button>(path);
        ASSERT_TRUE(Engine::UiQuery::CanPress(button)) << path << " cannot be pressed by a tap";
        Engine::UiQuery::Click(Runtime(), button);
    }

    std::unique_ptr<Engine::UiInput> ui;
};

}  // namespace Stonvik::Testing
