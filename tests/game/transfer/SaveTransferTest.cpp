/*
 * Checks that a saved game survives export and import unchanged, and that a refused or failed
 * import leaves the stored game alone. A save travels as one line: JSON is compressed, encoded as
 * Base64, given a version prefix and closed with a checksum. Import takes two steps, ReadImport to
 * check the text and ReplaceStoredGame to write it, and the tests compare the stored data around
 * them. Helpers build lines by hand, so that bad content can carry a correct checksum and reach
 * the checks behind it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"
#include "engine/platform/FileText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Paths.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/transfer/SaveText.h"
#include "game/transfer/SaveTransfer.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;
using Core::Saving::PlayerDataLogic;
using Engine::BigInteger;
using Json = nlohmann::ordered_json;
using Transfer::SaveText;
using Transfer::SaveTransfer;

// A line with a correct checksum around any bytes, as a hand-made text would have.
std::string SignedLine(const std::string& prefix, const std::string& compressed) {
    // The checksum covers the prefix as well as the encoded data, so changing the version alone
    // also breaks a line.
    const std::string signedPart = prefix + Engine::Base64::Encode(compressed);
    // Eight hex digits and the closing null make nine. The zero padding in the format keeps the
    // width fixed: a checksum of 0x1a2b is written as 00001a2b.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", Engine::Compression::Crc32(signedPart));
    return signedPart + ":" + checksum;
}

std::string LineOf(const Json& payload) {
    return SignedLine(SaveText::Prefix(), Engine::Compression::Compress(payload.dump()));
}

class SaveTransferTest : public GameFixture {
  protected:
    // A game a few steps into play, saved: money, tonnage, a level, upgrades, achievement progress.
    void SaveAPlayedGame() {
        Core::Player& player = StartGame();
        // About 1.2e20, more than a 64-bit integer can hold (about 1.8e19 unsigned), so a save
        // that narrowed the money would be noticed.
        player.playerMoney = BigInteger::Parse("123456789012345678901");
        player.crushedAmount = 98765.5;
        player.Level = 7;
        player.Wheel.UpgradeRotationSpeed(false);
        player.ProductionLine.UpgradeToothCount();
        Journal::Increment("Daily Work Shift", 42);
        PlayerDataLogic::SavePlayer();
    }

    // Holds the stored game as raw text, so the defaulted comparison catches any changed
    // character. A missing achievements file is an empty optional and differs from a file with no
    // content.
    struct StoredGame {
        std::string record;
        std::optional<std::string> achievements;
        bool operator==(const StoredGame&) const = default;
    };

    // Reads the store and the file directly and not the live player, so it shows what an import
    // really wrote.
    static StoredGame Stored() {
        return {Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey, ""),
                Engine::FileText::Read(Journal::SaveFilePath())};
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; value_or then
    // lets the test go on to report its failure without reading an empty optional.
    static std::string ExportLine() {
        const auto exported = SaveTransfer::ExportStoredGame();
        EXPECT_TRUE(exported.text.has_value()) << exported.problem;
        return exported.text.value_or("");
    }

    static Json PayloadOf(const std::string& line) {
        const auto decoded = SaveText::Decode(line);
        EXPECT_TRUE(decoded.payload.has_value()) << decoded.refusal;
        return decoded.payload.value_or(Json::object());
    }
};

TEST_F(SaveTransferTest, AnExportedGameImportedIntoAFreshFolderLoadsAsTheSameGame) {
    SaveAPlayedGame();
    // The income rate has a key of its own beside the save record, so Stored() does not cover it
    // and it is checked separately after the import.
    Engine::KeyValueStore::SetFloat(PlayerDataLogic::IncomeRateKey, 12.5f);
    const std::string line = ExportLine();
    ASSERT_EQ(line.rfind("GM1:", 0), 0u) << line;
    const StoredGame original = Stored();

    // Another machine: a fresh data folder with a game of its own.
    EndRun();
    // The second folder lies inside the first, so TearDown removes both.
    const std::filesystem::path other = DataFolder() / "other-machine";
    Engine::Paths::SetPersistentDataPath(other);
    Engine::KeyValueStore::Close();
    BeginRun();
    StartGame();
    // Saving here gives the second folder a game to be replaced, without which there would be no
    // backup to check.
    PlayerDataLogic::SavePlayer();
    const StoredGame replaced = Stored();

    const auto checked = SaveTransfer::ReadImport(line + "\n");  // a pasted line ends in a newline
    ASSERT_TRUE(checked.game.has_value()) << checked.refusal;
    const auto result = SaveTransfer::ReplaceStoredGame(*checked.game);
    ASSERT_TRUE(result.done) << result.problem;
    EXPECT_EQ(Stored(), original);
    EXPECT_FLOAT_EQ(Engine::KeyValueStore::GetFloat(PlayerDataLogic::IncomeRateKey, 0), 12.5f);

    // The replaced game is kept as a line that imports back to exactly what was there.
    ASSERT_TRUE(result.backup.has_value());
    EXPECT_TRUE(result.backup->string().starts_with((other / "SaveData" / "Replaced").string()));
    const auto backupLine = Engine::FileText::Read(*result.backup);
    ASSERT_TRUE(backupLine.has_value());
    const auto back = SaveTransfer::ReadImport(*backupLine);
    ASSERT_TRUE(back.game.has_value()) << back.refusal;
    // The record is compared as text, so the order of its keys has to survive the round trip too.
    EXPECT_EQ(back.game->record.dump(), replaced.record);

    // A new run makes the values below come from the stored data and not from objects that were
    // alive during the import.
    EndRun();
    BeginRun();
    Core::Player& player = StartGame();
    EXPECT_EQ(player.playerMoney, BigInteger::Parse("123456789012345678901"));
    EXPECT_DOUBLE_EQ(player.crushedAmount, 98765.5);
    EXPECT_EQ(player.Level, 7);
    // The single upgrade made in SaveAPlayedGame reads as level 2, here and for the tooth count.
    EXPECT_EQ(player.Wheel.GetLevels().at("speedUpgradeLevel"), 2);
    EXPECT_EQ(player.ProductionLine.GetLevels().at("countLevel"), 2);
    EXPECT_EQ(Journal::GetAchievement("Daily Work Shift")->value, 42);
}

TEST_F(SaveTransferTest, EveryMalformedTextIsRefusedWithAReasonAndChangesNothing) {
    SaveAPlayedGame();
    const std::string good = ExportLine();
    const Json payload = PayloadOf(good);
    // Edits a fresh copy of the payload and signs it again, so each case differs from the good
    // line in one place and the edits do not add up.
    const auto withRecord = [&payload](const std::function<void(Json&)>& edit) {
        Json changed = payload;
        edit(changed["record"]);
        return LineOf(changed);
    };
    std::string oneCharacterChanged = good;
    // Picks B where the character is already A, so the text is sure to change. The checksum digit
    // below is swapped in the same way.
    oneCharacterChanged[good.size() / 2] = oneCharacterChanged[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string checksumChanged = good;
    checksumChanged.back() = checksumChanged.back() == '0' ? '1' : '0';

    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // a word the player's message must hold
    };
    // The cases go roughly from the outer layer inwards: bare text, checksum, prefix, compression,
    // JSON, then single fields. Those built with SignedLine or LineOf carry a correct checksum, so
    // a later check has to refuse them. substr(4) drops the four characters of "GM1:", and 10 <<
    // 20 is 10,485,760 characters.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only white space", " \n\t", "empty"},
        {"truncated", good.substr(0, good.size() / 2), "checksum"},
        {"no checksum", good.substr(0, good.rfind(':')), "checksum"},
        {"one character changed", oneCharacterChanged, "checksum"},
        {"checksum changed", checksumChanged, "checksum"},
        {"wrong prefix", "XY1:" + good.substr(4), "not a Gravelmoor save"},
        {"prefix without version", "GM:" + good.substr(4), "not a Gravelmoor save"},
        {"newer format", SignedLine("GM2:", Engine::Compression::Compress(payload.dump())), "newer"},
        {"base64 of garbage", SignedLine("GM1:", "this is no zlib stream"), "no compressed game"},
        {"compressed garbage", SignedLine("GM1:", Engine::Compression::Compress("{not json")), "no readable"},
        {"no record", LineOf(Json{{"achievements", payload["achievements"]}}), "no save record"},
        {"negative level", withRecord([](Json& r) { r["level"] = -3; }), "level is negative"},
        {"level as text", withRecord([](Json& r) { r["level"] = "7"; }), "level is not a whole number"},
        {"negative money", withRecord([](Json& r) { r["playerMoney"] = "-5"; }), "money is negative"},
        {"money not digits", withRecord([](Json& r) { r["playerMoney"] = "12x"; }), "money"},
        {"tonnage not a number", withRecord([](Json& r) { r["crushedAmount"] = "lots"; }), "tonnage"},
        {"negative upgrade level", withRecord([](Json& r) { r["wheelData"]["speed"] = -1; }), "negative"},
        {"upgrade level beyond reach", withRecord([](Json& r) { r["lineData"]["toothCount"] = 100000000; }),
         "out of range"},
        {"damaged achievements", LineOf(Json{{"record", payload["record"]}, {"achievements", {{"x", 1}}}}),
         "achievement"},
        {"10 MB of text", std::string(10 << 20, 'G'), "too long"},
    };
    const StoredGame before = Stored();
    for (const Case& c : cases) {
        const auto checked = SaveTransfer::ReadImport(c.text);
        EXPECT_FALSE(checked.game.has_value()) << c.name;
        EXPECT_NE(checked.refusal.find(c.reason), std::string::npos) << c.name << ": " << checked.refusal;
        // Compared after each case and not once at the end, so a failure names the text that
        // changed the store.
        EXPECT_EQ(Stored(), before) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(SaveTransfer::BackupFolderPath()));
    // The good line itself passes the same checks.
    EXPECT_TRUE(SaveTransfer::ReadImport(good).game.has_value());
}

// No game is started first, so the store is empty and there is no live player.
TEST_F(SaveTransferTest, AFolderWithoutAGameHasNothingToExportAndImportsWithoutABackup) {
    const auto exported = SaveTransfer::ExportStoredGame();
    EXPECT_FALSE(exported.text.has_value());
    EXPECT_NE(exported.problem.find("no saved game"), std::string::npos);

    Json payload = Json::object();
    // nlohmann reads a list of pairs that each begin with a string as an object. The record holds
    // just three fields and no upgrade data, and is still accepted.
    payload["record"] = Json{{"level", 3}, {"playerMoney", "500"}, {"crushedAmount", 10.0}};
    payload["achievements"] = Json{{"achievementProgressList", Json::array()}};
    const auto checked = SaveTransfer::ReadImport(LineOf(payload));
    ASSERT_TRUE(checked.game.has_value()) << checked.refusal;
    const auto result = SaveTransfer::ReplaceStoredGame(*checked.game);
    EXPECT_TRUE(result.done);
    EXPECT_FALSE(result.backup.has_value());
    // The import worked on stored data alone, without a player; StartGame below then loads level 3
    // and 500 money from it.
    EXPECT_EQ(Core::Player::Instance, nullptr);
    Core::Player& player = StartGame();
    EXPECT_EQ(player.Level, 3);
    EXPECT_EQ(player.playerMoney, BigInteger(500));
}

TEST_F(SaveTransferTest, AnUnwritableBackupFolderStopsTheImportBeforeAnythingIsReplaced) {
    SaveAPlayedGame();
    const std::string line = ExportLine();
    // Saving level 1 after exporting level 7 makes the stored game differ from the line, so a
    // replacement that went through would show in the last comparison.
    Core::Player::Instance->Level = 1;
    PlayerDataLogic::SavePlayer();
    const StoredGame before = Stored();
    // A file where the backup folder should be: the backup cannot be written.
    std::filesystem::create_directories(SaveTransfer::BackupFolderPath().parent_path());
    { std::ofstream(SaveTransfer::BackupFolderPath()) << "in the way"; }

    // The line itself passes, so the failure that follows comes from writing the backup and not
    // from the text.
    const auto checked = SaveTransfer::ReadImport(line);
    ASSERT_TRUE(checked.game.has_value());
    const auto result = SaveTransfer::ReplaceStoredGame(*checked.game);
    EXPECT_FALSE(result.done);
    EXPECT_NE(result.problem.find("backup"), std::string::npos) << result.problem;
    EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace Stonvik::Testing
