/*
 * Plays the settings, statistics and save transfer screens of the main scene with taps and key
 * presses, then checks label texts, stored settings and save files. The panel tests start the
 * scene, open the settings and press buttons found by object path. The transfer tests pass a save
 * line through the clipboard and answer the confirmation dialog. The notation, the clipboard and
 * the Instance pointers live outside the test class, so state left there outlasts a single step.
 * The last test needs no scene and checks duration texts alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/Key.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "game/core/Extensions.h"
#include "game/core/NumberNotationSetting.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/stats/StatisticsScreen.h"
#include "game/transfer/SaveTransfer.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/NavigationPanel.h"
#include "tests/game/support/MainSceneUiFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Saving::PlayerDataLogic;
using Engine::BigInteger;

class StatisticsPanelTest : public MainSceneUiFixture {
  protected:
    void TearDown() override {
        // The notation is set through a static call and not on this fixture, so a test that ended
        // on Scientific would change how later tests format numbers.
        Extensions::SetNotation(NumberNotation::Compact);
        MainSceneUiFixture::TearDown();
    }

    void OpenSettings() {
        Tap("SettingsToggle");
        Runtime().RunFrames(1);
    }

    static std::string Text(std::string_view path) { return Get<Engine::Label>(path).Text(); }
    static std::string Message() { return Text("YourGame/Message"); }

    // Needs the dialog to be open already. The two frames after the click give the accepted
    // action, here a restart of the game, time to finish.
    void Accept() {
        auto* dialog = UI::ConfirmationDialog::Instance;
        ASSERT_TRUE(dialog != nullptr && dialog->DialogVisible());
        Engine::UiQuery::Click(Runtime(), *dialog->acceptButton.Get());
        Runtime().RunFrames(2);
    }
};

TEST_F(StatisticsPanelTest, TheSettingsOpenTheStatisticsWhichShowTheCountedFiguresAndCoverTheGame) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(60.0f);
    OpenSettings();
    Tap("StatisticsButton");
    Runtime().RunFor(0.6f);

    EXPECT_FALSE(Object("SettingsPanel").ActiveInHierarchy());
    EXPECT_TRUE(Object("StatisticsPanel").ActiveInHierarchy());
    EXPECT_FALSE(UI::NavigationPanel::Instance->MainPanelVisibile());
    const auto lines = Stats::StatisticsScreen::Lines(player);
    ASSERT_EQ(lines.size(), 13u);
    // The 60 s run, the few single frames and the 0.6 s wait stay below 61 s, and durations drop
    // fractions, so the text is exactly one minute.
    EXPECT_EQ(lines[0].value, "1 min 0 s");
    EXPECT_EQ(lines[6].name, "Shards collected");
    EXPECT_EQ(lines[6].value,
              Extensions::Format(static_cast<double>(player.Statistics.shardsCollected), "#,0"));
    EXPECT_GT(player.Statistics.shardsCollected, 0);
    // More text may follow the first value in this label, so only as many characters as that value
    // has are compared.
    EXPECT_EQ(Text("StatisticsPanel/Content/Values").substr(0, lines[0].value.size()), lines[0].value);
    EXPECT_NE(Text("StatisticsPanel/Content/OreNames").find(player.AllAvailableOres.front()->name),
              std::string::npos);

    PressKey(Engine::Key::Escape);
    EXPECT_FALSE(Object("StatisticsPanel").ActiveInHierarchy());
    EXPECT_TRUE(UI::NavigationPanel::Instance->MainPanelVisibile());
}

TEST_F(StatisticsPanelTest, TheNotationButtonCyclesTheFormsAndKeepsTheChoice) {
    StartMainScene();
    OpenSettings();
    EXPECT_EQ(Text("NotationButton/Caption"), "Numbers: Compact");
    Tap("NotationButton");
    EXPECT_EQ(Text("NotationButton/Caption"), "Numbers: Scientific");
    EXPECT_EQ(Engine::KeyValueStore::GetInt(Core::NumberNotationSetting::Key, 0), 1);
    EXPECT_EQ(Extensions::Compact(BigInteger(5240)), "5.24e3");
    // These two taps make three in all and end on Compact again, so the cycle has three forms. The
    // same 5240 reads "5.24e3" in Scientific and "5.2 k" in Compact.
    Tap("NotationButton");
    Tap("NotationButton");
    EXPECT_EQ(Text("NotationButton/Caption"), "Numbers: Compact");
    EXPECT_EQ(Extensions::Compact(BigInteger(5240)), "5.2 k");
}

TEST_F(StatisticsPanelTest, ExportThenImportThroughTheClipboardAsksAndRestartsOnTheImportedGame) {
    Core::Player& player = StartMainScene();
    player.playerMoney = BigInteger(4242);
    player.Level = 3;
    OpenSettings();
    Tap("ExportButton");
    const auto line = Engine::Clipboard::GetText();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("GM1:", 0), 0u);
    EXPECT_NE(Message().find("clipboard"), std::string::npos) << Message();

    // Play on, then take the exported game back.
    player.playerMoney = BigInteger(7);
    player.Level = 5;
    Tap("ImportButton");
    auto* dialog = UI::ConfirmationDialog::Instance;
    ASSERT_TRUE(dialog->DialogVisible());
    // The dialog must name level 3 from the clipboard line, not level 5 of the running game.
    EXPECT_NE(dialog->dialogDescription.Get()->Text().find("level 3"), std::string::npos);
    Accept();

    // The accepted import restarts the game, so the player is fetched again through Instance; the
    // earlier reference belongs to the replaced run.
    Core::Player* imported = Core::Player::Instance;
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->playerMoney, BigInteger(4242));
    EXPECT_EQ(imported->Level, 3);
    // The game that was replaced (level 5, 7 coins) is kept as a line that reads back.
    const auto backups = Transfer::SaveTransfer::BackupFolderPath();
    ASSERT_TRUE(std::filesystem::exists(backups));
    // The count also covers an empty folder, where the checks inside the loop would not run at
    // all.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backups)) {
        ++count;
        std::ifstream in(entry.path());
        std::string backup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto back = Transfer::SaveTransfer::ReadImport(backup);
        ASSERT_TRUE(back.game.has_value()) << back.refusal;
        EXPECT_EQ(back.game->record["level"], 5);
        EXPECT_EQ(back.game->record["playerMoney"], "7");
    }
    EXPECT_EQ(count, 1);
}

TEST_F(StatisticsPanelTest, ARefusedOrCancelledImportSaysWhyAndChangesNothing) {
    Core::Player& player = StartMainScene();
    player.Level = 2;
    OpenSettings();

    Engine::Clipboard::SetText("hello");
    Tap("ImportButton");
    EXPECT_NE(Message().find("not a Gravelmoor save"), std::string::npos) << Message();
    EXPECT_FALSE(UI::ConfirmationDialog::Instance->DialogVisible());

    // Exporting first puts a valid line on the clipboard, so this second import gets as far as the
    // dialog and can be cancelled there.
    Tap("ExportButton");
    Tap("ImportButton");
    auto* dialog = UI::ConfirmationDialog::Instance;
    ASSERT_TRUE(dialog->DialogVisible());
    Engine::UiQuery::Click(Runtime(), *dialog->cancelButton.Get());
    Runtime().RunFrames(1);
    EXPECT_NE(Message().find("cancelled"), std::string::npos) << Message();
    EXPECT_EQ(Core::Player::Instance, &player);
    const auto record = nlohmann::json::parse(Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey, ""));
    EXPECT_EQ(record["level"], 2);
    EXPECT_FALSE(std::filesystem::exists(Transfer::SaveTransfer::BackupFolderPath()));
}

TEST(StatisticsScreenText, DurationsReadAsAPlayerSaysThem) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The two largest units are shown and the rest is cut off, not rounded: 7380 s is 2 x 3600 + 3
    // x 60, so "2 h 3 min", and 3 days, 4 hours and 59 s lose the seconds. Negative input reads as
    // zero.
    const Case cases[] = {{0, "0 s"},
                          {-3, "0 s"},
                          {59.9, "59 s"},
                          {65, "1 min 5 s"},
                          {3600, "1 h 0 min"},
                          {7380, "2 h 3 min"},
                          {86400 * 3 + 3600 * 4 + 59, "3 d 4 h"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Stats::StatisticsScreen::Duration(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace Stonvik::Testing
