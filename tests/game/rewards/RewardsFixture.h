#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Camera2D.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Consts.h"
#include "game/rewards/OfferStats.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/haptics/Haptics.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {

// The real main scene with the pointer routed to its widgets, so a test taps what a player taps: buttons
// at their centre, chests at their point in the world.
class RewardsFixture : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        OfferStats::Reset();
        Sdk::Haptics::ResetCounts();
        ui = std::make_unique<Engine::UiInput>(Runtime());
    }

    void TearDown() override {
        ui.reset();
        Engine::Application::ResetToDefaults();
        MainSceneFixture::TearDown();
    }

    // A fresh run on a fresh runtime (the scene is not started): for tables of cases in one test.
    void NewRun() {
        ui.reset();
        EndRun();
        BeginRun();
        ui = std::make_unique<Engine::UiInput>(Runtime());
        OfferStats::Reset();
    }

    // The offers' values of the tuning document the game ships with.
    static void UseShippedOfferTuning() {
        Core::Consts::DoubleIncome = true;
        Core::Consts::DoubleIncomeStartDelayInSecond = 15;
        Core::Consts::DoubleIncomeFrequencyInSecond = 60;
        Core::Consts::DoubleIncomeShowTimeInSecond = 10;
        Core::Consts::BonusMoney = true;
        Core::Consts::BonusSpeedUp = true;
        Core::Consts::BonusMoneyShowTimeInSecond = 10;
        Core::Consts::BonusSpeedUpShowTimeInSecond = 10;
        Core::Consts::BonusStartDelayInSecond = 60;
        Core::Consts::BonusFrequencyInSecond = 60;
        Core::Consts::BonusChest = true;
        Core::Consts::BonusChestTimeInSecond = 10;
        Core::Consts::ChestFrequencyInSecond = 90;
    }

    template <class T>
    T& Find() {
        T* found = Scene().FindObjectOfType<T>(true);
        if (found == nullptr) {
            throw std::runtime_error("the main scene has no such component");
        }
        return *found;
    }

    static bool Shown(const Engine::SceneObject* object) {
        return object != nullptr && object->ActiveInHierarchy();
    }
    template <class W>
    static bool Shown(const Engine::Handle<W>& widget) {
        return widget.Get() != nullptr && Shown(&widget.Get()->GameObject());
    }

    // A tap at the button's centre; fails the test when a tap there would not reach it.
    void Tap(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Engine::UiQuery::CanPress(*button)) << button->GameObject().Name() << " cannot be tapped";
        Engine::UiQuery::Click(Runtime(), *button);
    }
    void Tap(const Engine::Handle<Engine::Button>& button) { Tap(button.Get()); }

    // A finger put down and lifted at a point of the world, as the camera shows it.
    void TapWorld(Engine::Vector2 world) {
        const Engine::Vector2 screen = Engine::Camera2D::Main()->WorldToScreen(world);
        Engine::Input::QueuePointerDown(screen);
        Runtime().Tick();
        Engine::Input::QueuePointerUp(screen);
        Runtime().Tick();
    }

    // Runs in small steps until `condition` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds, float step = 0.1f) {
        for (float run = 0; run < seconds; run += step) {
            if (condition()) {
                return true;
            }
            Runtime().RunFor(step);
        }
        return condition();
    }

    static Sdk::RewardedVideo& Video() { return Sdk::RewardedVideo::Instance(); }
    // The loaded video goes, and the next one takes longer than any test runs.
    static void UseUpTheVideo() {
        Video().SetLoadDelaySeconds(100000);
        if (Video().IsLoaded()) {
            Video().Show();
        }
    }
    // Income of this run fixed at `perSecond`: the bonus amounts follow from it while time stands still.
    static void FreezeIncomeRate(Core::Player& player, uint64_t perSecond) {
        Engine::Time::SetTimeScale(0);
        player.PlayTime = 100;
        player.MoneyInCurrentPlay = perSecond * 100;
    }

    static UI::ConfirmationDialog& Dialog() { return *UI::ConfirmationDialog::Instance; }
    static bool DialogOpen() { return UI::ConfirmationDialog::Instance->DialogVisible(); }

    std::unique_ptr<Engine::UiInput> ui;
};

}  // namespace Stonvik::Testing
