#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiQuery.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Consts.h"
#include "game/rewards/RatingPupUpDisplay.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/DisplayLevel.h"
#include "game/ui/UpgradeButton.h"
#include "tests/game/catalogue/OreScreenFixture.h"

namespace Stonvik::Testing {
namespace {

// A person playing a fresh game in level mode with nothing but taps: they answer questions, claim full
// levels with the level button, build each new ore when the ores button says NEW (the ores button, the
// NEW slot, the question), and otherwise tap the cheapest upgrade that looks affordable, one tab a second.
class PlayToTheSixthOreTest : public OreScreenFixture {
  protected:
    void SetUp() override {
        OreScreenFixture::SetUp();
        // The shipped tuning: level mode with the short gaps between ores.
        Core::Consts::LvlProgression = true;
        Core::Consts::OresBiggerGaps = false;
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
    }

    // Taps whatever a widget shows on screen; a hidden or covered one is not tapped.
    bool TapIfShown(Engine::Widget* widget) {
        if (widget == nullptr || !Engine::UiQuery::CanPress(*widget)) {
            return false;
        }
        Engine::UiQuery::Click(Runtime(), *widget);
        return true;
    }

    bool AnswerQuestion() {
        // The rating prompt asks over everything once the level is high enough: "Not really".
        if (const auto* rating = RatingPupUpDisplay::Instance; rating != nullptr && rating->IsShowing()) {
            Engine::SceneObject* question = rating->firstQuestion.Get();
            Engine::SceneObject* no = question != nullptr ? question->FindChild("Window/No") : nullptr;
            return no != nullptr && TapIfShown(no->GetComponent<Engine::Button>());
        }
        auto* dialog = UI::ConfirmationDialog::Instance;
        if (dialog == nullptr || !dialog->DialogVisible()) {
            return false;
        }
        const bool newOre = dialog->dialogTitle.Get()->Text() == "Crush new Ore!";
        ++(newOre ? newOreQuestions : otherQuestions);
        return TapIfShown(newOre ? dialog->acceptButton.Get() : dialog->cancelButton.Get());
    }

    bool ClaimLevel() {
        auto* display = Runtime().SceneManager().ActiveScene().FindObjectOfType<UI::DisplayLevel>();
        return display != nullptr && TapIfShown(display->levelUpButton.Get());
    }

    // The NEW mark on the ores button, then the slot marked NEW; the question comes next.
    bool BuildNewOre() {
        if (!Object("OresToggle/NewOreMark").ActiveInHierarchy()) {
            return false;
        }
        Tap("PanelToggles/OresToggle");
        Runtime().RunFrames(1);
        bool tapped = false;
        for (const auto& ore : player().AllAvailableOres) {
            OreSlotSetUp& slot = Slot(ore->name);
            if (Shown(slot.newText) && TapIfShown(slot.slotButton.Get())) {
                tapped = true;
                break;
            }
        }
        AnswerQuestion();
        Tap("OrePanel/CloseButton");
        return tapped;
    }

    bool BuyOnTab(const char* tab) {
        Tap(tab);
        UI::UpgradeButton* cheapest = nullptr;
        for (UI::UpgradeButton* upgrade :
             Runtime().SceneManager().ActiveScene().FindObjectsOfType<UI::UpgradeButton>()) {
            auto* button = upgrade->GameObject().GetComponent<Engine::Button>();
            const bool looksAffordable = Opacity(upgrade->GameObject().Name()) >= 1.0f;
            if (looksAffordable && Engine::UiQuery::CanPress(*button) &&
                (cheapest == nullptr || upgrade->UpgradeCost() < cheapest->UpgradeCost())) {
                cheapest = upgrade;
            }
        }
        return cheapest != nullptr && TapIfShown(cheapest->GameObject().GetComponent<Engine::Button>());
    }

    // Plays up to `seconds` simulated seconds, one decision a second, until `done` holds.
    template <class Done>
    int PlayUntil(int seconds, Done done) {
        const char* tabs[] = {"WheelsTab", "LineTab", "ProductionTab"};
        for (int second = 0; second < seconds; ++second) {
            if (done()) {
                return second;
            }
            Runtime().RunFor(1);
            if (AnswerQuestion() || ClaimLevel() || BuildNewOre()) {
                continue;
            }
            BuyOnTab(tabs[second % 3]);
        }
        return done() ? seconds : -1;
    }

    int Rank() { return player().OreRank(player().LastUnlockedOre.get()); }

    int newOreQuestions = 0;
    int otherQuestions = 0;
};

TEST_F(PlayToTheSixthOreTest, AFreshGameReachesTheSecondAndThenTheSixthOreWhereTheTurboAppears) {
    ASSERT_EQ(Rank(), 0);
    ASSERT_FALSE(Object("TurboButton").ActiveSelf());
    const int second = PlayUntil(30 * 60, [this] { return Rank() >= 1; });
    ASSERT_GE(second, 0) << "never reached the second ore; level " << player().Level;
    EXPECT_EQ(player().CurrentOre()->name, "Wood");
    EXPECT_GE(newOreQuestions, 1);

    const int sixth = PlayUntil(3 * 60 * 60, [this] { return Rank() >= 5; });
    ASSERT_GE(sixth, 0) << "never reached the sixth ore; level " << player().Level << ", ore rank " << Rank();
    EXPECT_EQ(player().LastUnlockedOre->name, "Sandstone");
    EXPECT_EQ(newOreQuestions, 5) << "each ore was built through its question";
    Runtime().RunFor(0.5f);
    EXPECT_TRUE(Engine::UiQuery::CanPress(Get<Engine::Button>("TurboButton")))
        << "the turbo button is not there to hold";
}

}  // namespace
}  // namespace Stonvik::Testing
