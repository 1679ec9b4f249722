/*
 * Checks how the chosen number notation reaches the prices and the money counter, and how it is
 * stored and read back at the next start. The notation is global to the process while the choice
 * lives in the key-value store, so the tests handle the two separately.
 */
#include <gtest/gtest.h>

#include "engine/BigInteger.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/Extensions.h"
#include "game/core/NumberNotationSetting.h"
#include "game/ui/DisplayCash.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::NumberNotationSetting;
using Engine::BigInteger;

class NumberNotationTest : public MainScreenFixture {
  protected:
    void TearDown() override {
        // The notation outlives the run, so without this reset later tests in the same process
        // would read prices in the form chosen here.
        Extensions::SetNotation(NumberNotation::Compact);
        MainScreenFixture::TearDown();
    }
};

TEST_F(NumberNotationTest, ChoosingANotationRewritesThePricesAtOnceAndSurvivesARestart) {
    StartScreen();
    ASSERT_EQ(CostText("GeneratorCount"), "5.2 k");  // 30 x 8 + 5000

    NumberNotationSetting::Choose(NumberNotation::Engineering);
    EXPECT_EQ(CostText("GeneratorCount"), "5.24e3");
    EXPECT_EQ(CostText("WheelSpeed"), "60");

    // UiInput was built on the current runtime, so it goes before the run ends and is made anew
    // for the next one.
    ui.reset();
    EndRun();
    Extensions::SetNotation(NumberNotation::Compact);  // a new process starts from the default
    BeginRun();
    ui = std::make_unique<Engine::UiInput>(Runtime());
    StartScreen();
    EXPECT_EQ(Extensions::Notation(), NumberNotation::Engineering);
    EXPECT_EQ(CostText("GeneratorCount"), "5.24e3");
}

TEST_F(NumberNotationTest, TheMoneyCounterKeepsEveryDigitOnlyInTheDefaultForm) {
    const BigInteger money = BigInteger::Parse("98765432109876543210");
    // The leading ">" and the closing line break pin both ends of the number, so a text with extra
    // or missing digits does not match.
    EXPECT_NE(DisplayCash::CounterText(money, 0).find(">98765432109876543210\n"), std::string::npos)
        << DisplayCash::CounterText(money, 0);
    Extensions::SetNotation(NumberNotation::Scientific);
    EXPECT_NE(DisplayCash::CounterText(money, 0).find(">9.88e19\n"), std::string::npos)
        << DisplayCash::CounterText(money, 0);
}

TEST_F(NumberNotationTest, AnUnknownStoredNotationFallsBackToTheCompactForm) {
    // Stored before the screen starts, because the choice is read back at start.
    Engine::KeyValueStore::SetInt(NumberNotationSetting::Key, 7);
    StartScreen();
    EXPECT_EQ(Extensions::Notation(), NumberNotation::Compact);
    EXPECT_EQ(CostText("GeneratorCount"), "5.2 k");
}

}  // namespace
}  // namespace Stonvik::Testing
