/*
 * Drives the main screen into a late-game state and checks that its labels fit their boxes and
 * that its boxes stay apart. SetUp makes an off-screen SDL renderer so that a TextCache can
 * measure real glyphs, then starts the screen and pushes money, levels and bonuses up.
 * ExpectEveryShownTextFits lays each label out again against its world rectangle, and Overlap and
 * Inside compare rectangles directly. The upgrade-button test looks at boxes alone, so it runs on
 * the plain MainScreenFixture and builds the screen itself.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BigInteger.h"
#include "engine/render/RichTextLayout.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Consts.h"
#include "game/ui/PanelRegistry.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Engine::Rect;

// The comparisons are strict, so boxes that share an edge do not overlap: for x spans 0..10 and
// 10..20 the test 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// Edges count as inside, so a part exactly as large as its button passes, but there is no
// tolerance beyond that.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
           inner.YMax() <= outer.YMax();
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// The main screen in a late game with every read-out running, measured with the real fonts: every text
// must fit its own box (no wrapping past its height, no word sticking out), and the boxes of one button,
// and the read-outs, must not cover each other. A text that outgrows its box is drawn over its neighbour.
class MainScreenFitTest : public MainScreenFixture {
  protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        // The software renderer draws into this surface, so no window is needed; the fonts are
        // used here for measuring, and 64 x 64 pixels is enough.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        fonts = std::make_unique<Engine::TextCache>(renderer);
        // Without a usable font texts could measure as zero wide, and the fit checks would then
        // pass without testing anything.
        ASSERT_GT(fonts->Measure("0", 30, false).x, 0) << "no font to measure with";

        // Set before the screen starts, because the level panel is shown or hidden by this value
        // at start and TheReadOutsDoNotCoverEachOther needs it shown.
        Core::Consts::LvlProgression = true;
        player = &StartScreen();
        ShowALateGame();
    }

    // Releases in reverse order of creation: the cache was built on the renderer, and the renderer
    // draws into the surface. The null checks matter because googletest still calls TearDown when
    // an ASSERT in SetUp has failed.
    void TearDown() override {
        fonts.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        MainScreenFixture::TearDown();
    }

    // The longest texts the screen meets: fifteen digits of money, a million tons, three-digit levels,
    // every bonus running and every upgrade two hundred levels up (prices past the 64-bit range).
    void ShowALateGame() {
        player->playerMoney = Engine::BigInteger::Parse("888888888888888");
        player->crushedAmount = 999'999'999.0;
        player->Level = 140;
        player->crushedAmount = player->NextLevelRequired() * 1000.0;
        // Index 9 is the tenth ore, the one with which PressAvailable() becomes true, so the press
        // upgrades can take the place of their requirement.
        player->LastUnlockedOre = player->AllAvailableOres.at(9);
        player->TurboActive = true;
        player->AdBonus = 2;
        player->AdRemainingTime = 35999;
        player->GenerationBoostTime = 35999;
        player->Wheel.ApplySavedLevels({{"speedUpgradeLevel", 200},
                                        {"countLevel", 200},
                                        {"sizeLevel", 200},
                                        {"powerLevel", 200},
                                        {"rechargeLevel", 200},
                                        {"timeLevel", 200}});
        player->Generator.ApplySavedLevels({{"speedLevel", 200},
                                            {"countLevel", 200},
                                            {"gravityLevel", 200},
                                            {"pressTimeLevel", 200},
                                            {"pressRegenLevel", 200},
                                            {"pressSpeedLevel", 200}});
        // countLevel is the exception at 5: the collector stops at twelve teeth, where its price
        // text turns into "Max".
        player->ProductionLine.ApplySavedLevels(
            {{"speedLevel", 200}, {"countLevel", 5}, {"sizeLevel", 200}, {"valueLevel", 200}});
        // The values above were written straight into the models, not bought through the buttons,
        // so the panels have to be told to redraw.
        UI::PanelRegistry::RedrawAll();
        Runtime().RunFor(2.0f);  // every poll, the press guard's included, has looked
    }

    static Rect BoxOf(Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    }

    // Every shown, non-empty label of the screen fits its box.
    void ExpectEveryShownTextFits(const std::string& page) {
        // Counts the labels really measured, so that a screen with nothing on it cannot pass as
        // one where everything fits.
        int measured = 0;
        for (Engine::Label* label :
             Runtime().SceneManager().ActiveScene().FindObjectsOfType<Engine::Label>()) {
            if (label->Text().empty()) {
                continue;
            }
            const Rect box = BoxOf(label->GameObject());
            const auto layout = Engine::RichTextLayout::Layout(label->Parsed(), box, 1.0f, label->Alignment(),
                                                               label->WordWrap(), *fonts);
            ++measured;
            // Half a unit of tolerance absorbs float rounding: a text 100.4 wide passes in a box
            // of 100, one of 100.6 does not.
            EXPECT_LE(layout.width, box.width + 0.5f)
                << page << ": " << label->GameObject().Name() << " \"" << label->PlainText() << "\"";
            EXPECT_LE(layout.height, box.height + 0.5f)
                << page << ": " << label->GameObject().Name() << " \"" << label->PlainText() << "\"";
        }
        EXPECT_GT(measured, 10) << page << ": the screen showed almost no text";
    }

    // Both SDL pointers are owned by the fixture and freed in TearDown; they start as null so that
    // a failed SetUp can be cleaned up.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine::TextCache> fonts;
    Core::Player* player = nullptr;
};

TEST_F(MainScreenFitTest, EveryTextFitsItsBoxOnEachUpgradePage) {
    for (const char* tab : {"WheelsTab", "LineTab", "ProductionTab"}) {
        Tap(tab);
        // The press guard looks only every two seconds, so a shorter run could measure a page
        // before its upgrades have swapped in.
        Runtime().RunFor(2.0f);
        ExpectEveryShownTextFits(tab);
    }
}

TEST_F(MainScreenFitTest, TheLevelUpQuestionFitsItsDialog) {
    // The income rate is the run's money over its play time (5000 over 40 s reads as about 125),
    // so one second keeps all fifteen digits in the rate.
    player->PlayTime = 1;
    player->MoneyInCurrentPlay = 888'888'888'888'888;
    Get<Engine::Button>("LevelUpButton").SimulateClick();
    // If the dialog had not opened, the fit check would measure just the screen behind it and
    // could still pass.
    ASSERT_TRUE(Object("Dialog").ActiveInHierarchy());
    ExpectEveryShownTextFits("level-up dialog");
}

TEST_F(MainScreenFixture, UpgradeButtonTextsSitInsideTheirButtonWithoutCoveringEachOther) {
    MainScreenLayout::BuildMainScreen(Runtime().SceneManager().ActiveScene());
    StartGame();
    // The argument true brings in buttons on hidden tab pages as well, which is how all 16 are
    // found without opening a tab.
    const auto buttons = Runtime().SceneManager().ActiveScene().FindObjectsOfType<UI::UpgradeButton>(true);
    // Stops here on a wrong count, since the loop below would pass on an empty list.
    ASSERT_EQ(buttons.size(), 16u);
    for (UI::UpgradeButton* button : buttons) {
        const std::string name = button->GameObject().Name();
        const Rect outer = button->GameObject().GetComponent<Engine::RectTransform>()->WorldRect();
        std::vector<Rect> parts;
        for (const auto* label :
             {button->description.Get(), button->descriptionPro.Get(), button->cost.Get()}) {
            ASSERT_NE(label, nullptr) << name;
            parts.push_back(label->GameObject().GetComponent<Engine::RectTransform>()->WorldRect());
            EXPECT_TRUE(Inside(parts.back(), outer)) << name << " " << Describe(parts.back());
        }
        // Starting j at i + 1 compares each pair once: three labels give 0-1, 0-2 and 1-2.
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(parts[i], parts[j]))
                    << name << ": " << Describe(parts[i]) << " and " << Describe(parts[j]);
            }
        }
    }
}

TEST_F(MainScreenFitTest, TheReadOutsDoNotCoverEachOther) {
    const std::vector<const char*> readOuts = {"Cash", "LevelPanel", "TurboBonus", "AdBonus",
                                               "GenerationBonus"};
    for (size_t i = 0; i < readOuts.size(); ++i) {
        // A hidden read-out covers nothing, so its comparison would prove nothing; the bonuses set
        // in ShowALateGame are what make these five appear.
        ASSERT_TRUE(Object(readOuts[i]).ActiveInHierarchy()) << readOuts[i];
        for (size_t j = i + 1; j < readOuts.size(); ++j) {
            EXPECT_FALSE(Overlap(BoxOf(Object(readOuts[i])), BoxOf(Object(readOuts[j]))))
                << readOuts[i] << " and " << readOuts[j];
        }
    }
}

}  // namespace
}  // namespace Stonvik::Testing
