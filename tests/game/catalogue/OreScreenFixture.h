#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiQuery.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Player.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ConfirmationDialog.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {

// The main screen with the ore screen one tap away: opens it through its button and finds slots by ore.
class OreScreenFixture : public MainScreenFixture {
  protected:
    Core::Player& player() { return *Core::Player::Instance; }

    // The whole main scene (machine, screen, panels, event), started.
    void StartMainScene() {
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
    }

    const std::shared_ptr<const Core::Ore>& OreAt(int rank) {
        return player().AllAvailableOres.at(static_cast<size_t>(rank));
    }

    // The player has built the crusher with the ore of `rank` and crushes it.
    void HaveBuilt(int rank) {
        player().LastUnlockedOre = OreAt(rank);
        player().SetCurrentOre(OreAt(rank));
    }

    // Taps the ores button and lets the screen build its slots and show them.
    void OpenOreScreen() {
        Tap("PanelToggles/OresToggle");
        Runtime().RunFrames(1);
    }

    // Lets every slot's display look at the player again.
    void Refresh() { Runtime().RunFor(OreSlotSetUp::DisplaySeconds + 0.01f); }

    OreSlotSetUp& Slot(std::string_view oreName) {
        Engine::SceneObject& grid = Object("OrePanel/Content/List/Grid");
        for (int i = 0; i < grid.ChildCount(); ++i) {
            auto* slot = grid.Child(i)->GetComponent<OreSlotSetUp>();
            if (slot != nullptr && slot->currentOre != nullptr && slot->currentOre->name == oreName) {
                return *slot;
            }
        }
        throw std::runtime_error("no slot for " + std::string(oreName));
    }

    // A person's tap on a widget of a slot, through the real pointer route.
    void TapWidget(Engine::Widget& widget) {
        ASSERT_TRUE(Engine::UiQuery::CanPress(widget)) << widget.GameObject().Name() << " cannot be tapped";
        Engine::UiQuery::Click(Runtime(), widget);
    }

    static bool Shown(const Engine::Handle<Engine::SceneObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
    static bool Shown(const Engine::Handle<Engine::Label>& label) {
        return label.Get() != nullptr && label.Get()->GameObject().ActiveInHierarchy();
    }
    static std::string Text(const Engine::Handle<Engine::Label>& label) {
        return label.Get() != nullptr ? label.Get()->Text() : std::string("<none>");
    }

    static bool QuestionOpen() {
        return UI::ConfirmationDialog::Instance != nullptr &&
               UI::ConfirmationDialog::Instance->DialogVisible();
    }
};

}  // namespace Stonvik::Testing
