/*
 * Carries the player's progress between the live Player object and one JSON text in the key-value
 * store. Saving maps the player to a record, writes its text, reads it back and only then hands it
 * to the backup ring, before storage is flushed. Loading parses the stored text; when that fails,
 * it moves the text to a key of its own and tries the backups from newest to oldest before falling
 * back to a new game. It returns the seconds spent away and leaves a flag that the achievements
 * journal depends on, so the record is loaded before the journal is handled.
 */
#include "game/core/saving/PlayerDataLogic.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "engine/BigInteger.h"
#include "engine/platform/FileText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PersistentStorage.h"
#include "game/achievements/Journal.h"
#include "game/core/Calculations.h"
#include "game/core/Consts.h"
#include "game/core/DateTime.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"
#include "game/core/WorldGravity.h"
#include "game/core/saving/BackupRing.h"

namespace Stonvik::Core::Saving {

namespace {

// The run rates are logged as the log writes every number: the shortest text that reads back as the
// same float, in the same plain or "E+XX" form as the idle-income lines.
std::string UtcStamp() {
    // The result has a fixed width of 15 characters, eight date digits, a hyphen and six time
    // digits, and DropOldDamagedRecords counts on that width when it compares stamps.
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The record in a text, or the reason it holds none.
std::optional<PlayerSaveData> ParseRecord(std::string_view text, std::string& reason) {
    // Both kinds of failure end as an empty optional with a reason: a parse that returns nothing
    // gets a fixed text, one that throws passes on its message. Callers can therefore move on to a
    // backup without handling exceptions themselves.
    try {
        auto record = PlayerSaveData::FromJsonText(text);
        if (!record) {
            reason = "it holds no record";
        }
        return record;
    } catch (const std::exception& error) {
        reason = error.what();
        return std::nullopt;
    }
}

std::string FloatText(float value) {
    return Extensions::ShortestText(value);
}

// Returns a reference, so the empty case needs a static string that outlives the call; a temporary
// would dangle.
const std::string& NameOrEmpty(const std::shared_ptr<const Ore>& ore) {
    static const std::string empty;
    return ore ? ore->name : empty;
}

// Gives the first entry with exactly this name, skipping null entries, or null when there is none.
// The caller picks the fallback, so a saved name that is no longer in the list does not stop a
// load.
template <class T>
std::shared_ptr<const T> FindByName(const std::vector<std::shared_ptr<const T>>& list,
                                    const std::string& name) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&name](const auto& entry) { return entry && entry->name == name; });
    return found == list.end() ? nullptr : *found;
}

// An empty list gives null, so a caller that uses this as its fallback can still end up without an
// ore or wheel.
template <class T>
std::shared_ptr<const T> FirstOf(const std::vector<std::shared_ptr<const T>>& list) {
    return list.empty() ? nullptr : list.front();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Saving

void PlayerDataLogic::SavePlayer() {
    ++savesWritten;
    const Player* player = Player::Instance;
    if (player == nullptr) {
        // A record built from no player holds no progress; writing it would wipe the stored game.
        Engine::Log::Warning("No player to save; the stored game is kept as it is");
        // The journal does not need a player here, so it is still saved and flushed.
        Achievements::Journal::Save();
        Engine::PersistentStorage::Flush();
        return;
    }
    const PlayerSaveData record = MapPlayerToGameData(player);
    const std::string text = record.ToJsonText();
    LogRecord("--SAVE--", text);
    Engine::KeyValueStore::SetString(SaveKey, text);
    // Must follow SetString: it reads the key back from the store, so an earlier call would copy
    // the previous record.
    KeepRecordCopy();
    Achievements::Journal::Save();
    SaveRunRates(player);
    // Comes last so that the record and the run rates set above are covered by the same flush.
    Engine::PersistentStorage::Flush();
}

// Each call builds a ring from the same folder and file name, which is what lets loading find the
// copies that saving made.
BackupRing PlayerDataLogic::Backups() {
    return BackupRing(Engine::Paths::PersistentDataPath() / BackupFolder, std::string(SaveKey) + ".json");
}

void PlayerDataLogic::KeepRecordCopy() {
    // Only what the store gives back and parses becomes a backup, so a write that went wrong is
    // never kept as good.
    const auto stored = Engine::KeyValueStore::GetStoredText(SaveKey);
    std::string reason;
    // The status is tested first, so the parser sees only an entry that is a text. The parsed
    // record itself is dropped; what counts is that parsing succeeded.
    if (stored.status != Engine::KeyValueStore::StoredText::Status::Text ||
        !ParseRecord(stored.text, reason)) {
        Engine::Log::Warning("The saved game did not read back as a record; no backup kept of it");
        return;
    }
    Backups().Keep(stored.text);
}

// A text of exactly MaxLoggedRecord characters is logged whole. With one more, just the first
// MaxLoggedRecord are shown, followed by the full length, so a cut line can't be mistaken for a
// cut record.
void PlayerDataLogic::LogRecord(std::string_view prefix, std::string_view text) {
    if (text.size() <= MaxLoggedRecord) {
        Engine::Log::Info(std::string(prefix) + std::string(text));
        return;
    }
    Engine::Log::Info(std::string(prefix) + std::string(text.substr(0, MaxLoggedRecord)) + "... (cut, " +
                      std::to_string(text.size()) + " characters in all)");
}

// Accepts a null player: the helpers then return at once and only the leave time is set. Each
// helper catches std::exception itself, so a failure in one group still lets the others be mapped.
PlayerSaveData PlayerDataLogic::MapPlayerToGameData(const Player* player) {
    PlayerSaveData record;
    // Kept as a file time so that LoadDate can subtract it from the current file time at the next
    // load.
    record.leaveTime = DateTime::NowFileTime();
    SaveBasicValues(player, record);
    PrepareLineSaveData(player, record);
    PrepareGeneratorSaveData(player, record);
    PrepareWheelSaveData(player, record);
    if (player != nullptr) {
        record.haloweenData.pumpkinCrushedAmount = player->pumpkinCrushedAmount;
        record.haloweenData.challangeClaimed = player->eventAccepted;
        record.haloweenData.collectedWheelsNumber = player->collectedEventWheels;
        record.statistics = player->Statistics;
    }
    return record;
}

void PlayerDataLogic::SaveBasicValues(const Player* player, PlayerSaveData& record) {
    if (player == nullptr) {
        return;
    }
    // Fields are copied in order. If a step throws, the fields above it are already in the record
    // and those below keep their defaults.
    try {
        // Money is kept as text because a BigInteger can outgrow the number types a JSON parser
        // reads back exactly. LoadMoney parses it again.
        record.playerMoney = player->playerMoney.ToString();
        record.crushedAmount = player->crushedAmount;
        record.level = player->Level;
        // Ores and wheels are saved by name and looked up again on load, so renaming one makes
        // older saves fall back to the first entry of its list.
        record.currentOre = NameOrEmpty(player->CurrentOre());
        record.selectedWheel = player->selectedWheel ? player->selectedWheel->name : "";
        record.unlockedOre = NameOrEmpty(player->LastUnlockedOre);
        record.adBonus = player->AdBonus;
        record.adRemainingTime = player->AdRemainingTime;
        record.generationBoostTime = player->GenerationBoostTime;
        record.soundVolume = player->Volume();
        record.vibrationsEnabled = player->vibrationEnabled;
        record.firstLaunchTime = player->firstLaunch.ToFileTime();
        record.RVwatchedNumber = player->RVWatchedNumber;
        record.numberOfPopUpsDisplayed = player->ratePopUpsDisplayedNumber;
        // 0 stands for no pop-up shown yet, and LoadBasicValues leaves the field alone when it
        // finds 0.
        record.lastPopUpDisplayed = player->lastPopUpDisplayed ? player->lastPopUpDisplayed->ToFileTime() : 0;
        record.watchedUpgradeRVAds = player->watchedUpgradeRVAds;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void PlayerDataLogic::PrepareLineSaveData(const Player* player, PlayerSaveData& record) {
    if (player == nullptr) {
        return;
    }
    try {
        // The key names are shared with LoadProductionLine and must change in both places. The
        // record uses other names for two of them: countLevel is toothCount and sizeLevel is
        // toothSize.
        const UpgradeLevels levels = player->ProductionLine.GetLevels();
        record.lineData.speed = levels.at("speedLevel");
        record.lineData.toothCount = levels.at("countLevel");
        record.lineData.toothSize = levels.at("sizeLevel");
        record.lineData.value = levels.at("valueLevel");
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

void PlayerDataLogic::PrepareGeneratorSaveData(const Player* player, PlayerSaveData& record) {
    if (player == nullptr) {
        return;
    }
    try {
        // These six keys must match the ones LoadGenerator passes to ApplySavedLevels.
        const UpgradeLevels levels = player->Generator.GetLevels();
        record.generatorData.speed = levels.at("speedLevel");
        record.generatorData.count = levels.at("countLevel");
        record.generatorData.gravity = levels.at("gravityLevel");
        record.generatorData.pressTime = levels.at("pressTimeLevel");
        record.generatorData.pressRegen = levels.at("pressRegenLevel");
        record.generatorData.pressSpeed = levels.at("pressSpeedLevel");
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

void PlayerDataLogic::PrepareWheelSaveData(const Player* player, PlayerSaveData& record) {
    if (player == nullptr) {
        return;
    }
    try {
        const UpgradeLevels levels = player->Wheel.GetLevels();
        // The wheel's speed key is speedUpgradeLevel, not the speedLevel of the line and the
        // generator. LoadWheel uses the same spelling.
        record.wheelData.speed = levels.at("speedUpgradeLevel");
        record.wheelData.toothCount = levels.at("countLevel");
        record.wheelData.toothSize = levels.at("sizeLevel");
        record.wheelData.turboPower = levels.at("powerLevel");
        record.wheelData.turboRechargeTime = levels.at("rechargeLevel");
        record.wheelData.turboTime = levels.at("timeLevel");
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

void PlayerDataLogic::SaveRunRates(const Player* player) {
    // Rates of very short runs say little; the previous run's rates stay until this one is longer.
    if (player == nullptr || !(player->PlayTime > 15.0f)) {
        return;
    }
    // An average over the whole run: 300 crushed in a PlayTime of 60 is stored as 5.
    const float crushedRate = player->CrushedInCurrentPlay / player->PlayTime;
    Engine::Log::Info("Saving crushed : " + FloatText(crushedRate) + " total : " +
                      FloatText(player->CrushedInCurrentPlay) + " time total " + FloatText(player->PlayTime));
    Engine::KeyValueStore::SetFloat(CrushedRateKey, crushedRate);

    // Computed the same way, so 50 earned in a PlayTime of 20 gives 2.5. A float holds about seven
    // significant digits, which makes the rate of a very large sum approximate.
    const float incomeRate = static_cast<float>(player->MoneyInCurrentPlay) / player->PlayTime;
    Engine::Log::Info("Saving money : " + FloatText(incomeRate) +
                      " total : " + std::to_string(player->MoneyInCurrentPlay) + " time total " +
                      FloatText(player->PlayTime));
    Engine::KeyValueStore::SetFloat(IncomeRateKey, incomeRate);
}

// ---------------------------------------------------------------------------------------------------
// Loading

float PlayerDataLogic::LoadPlayer() {
    const float secondsAway = LoadRecord();
    // A new game's journal must not replace the player's real progress on disk.
    Achievements::Journal::KeepBetterSavedProgress(lastLoadLostTheGame);
    return secondsAway;
}

float PlayerDataLogic::LoadRecord() {
    using Status = Engine::KeyValueStore::StoredText::Status;
    // Reset first, because several returns below don't touch it and the result of an earlier load
    // would otherwise carry over.
    lastLoadLostTheGame = false;
    const auto stored = Engine::KeyValueStore::GetStoredText(SaveKey);
    LogRecord("--LOAD--", stored.text);
    std::string reason;
    // OtherKind, TooLarge and a text that does not parse all leave the switch with a reason set
    // and go on to the recovery below it. Absent and an empty text return from inside, as there is
    // no damaged record to set aside.
    switch (stored.status) {
        case Status::Absent:
            // No record at all, yet good copies: the store was lost or replaced, not the game.
            if (!Backups().NewestFirst().empty()) {
                // Nothing was renamed in this case, so the kept name is empty and the log line
                // leaves out its last sentence. An empty result means no copy could be used.
                if (auto away = LoadNewestGoodBackup("there is no saved game in the store", "")) {
                    return *away;
                }
            }
            // With no record and no usable copy, the game counts as lost only when the store is
            // not persistent. On a persistent store the missing key is taken as a first start.
            lastLoadLostTheGame = !Engine::KeyValueStore::IsPersistent();
            return 0.0f;
        case Status::OtherKind:
            reason = "it is stored as a number, not a text";
            break;
        case Status::TooLarge:
            reason = "it is " + std::to_string(stored.bytes) + " bytes long, more than a record can be";
            break;
        case Status::Text:
            // An empty text is treated as a new game, not a damaged one: no backup is tried and
            // the flag stays false.
            if (stored.text.empty()) {
                return 0.0f;
            }
            if (auto record = ParseRecord(stored.text, reason)) {
                return MapGameSaveDataToPlayerState(Player::Instance, *record);
            }
            break;
    }
    // Done before a backup is applied, because the next SavePlayer writes under SaveKey and would
    // overwrite the unreadable record if it were still there.
    const std::string keptAs = KeepDamagedRecord();
    if (auto away = LoadNewestGoodBackup(reason, keptAs)) {
        return *away;
    }
    Engine::Log::Warning("The saved game could not be read (" + reason +
                         "); starting as a new game. The unreadable record is kept under \"" + keptAs +
                         "\".");
    // Set only once no backup could be loaded, so a game resumed from a copy is not treated as
    // lost.
    lastLoadLostTheGame = true;
    return 0.0f;
}

// Applies the first copy that can be both read and parsed, and logs and skips those that can't.
// The time away is then measured from that copy's own leave time. Returns nothing when no copy is
// usable.
std::optional<float> PlayerDataLogic::LoadNewestGoodBackup(std::string_view reason,
                                                           const std::string& keptAs) {
    for (const auto& copy : Backups().NewestFirst()) {
        std::string problem;
        const auto text = Engine::FileText::Read(copy, Engine::FileText::DefaultMaxBytes, &problem);
        std::optional<PlayerSaveData> record;
        // Reading and parsing report into the same string, so the warning below names whichever
        // step failed.
        if (text) {
            record = ParseRecord(*text, problem);
        }
        if (!record) {
            Engine::Log::Warning("The backup " + copy.string() + " cannot be read either (" + problem + ")");
            continue;
        }
        Engine::Log::Warning(
            "The saved game could not be read (" + std::string(reason) +
            "); resuming from the newest good backup " + copy.string() +
            (keptAs.empty() ? "" : ". The unreadable record is kept under \"" + keptAs + "\"."));
        // The copy is applied to the player but not written back under SaveKey here; the next
        // SavePlayer does that.
        return MapGameSaveDataToPlayerState(Player::Instance, *record);
    }
    return std::nullopt;
}

std::string PlayerDataLogic::KeepDamagedRecord() {
    // Renamed inside the store, unread: a record too large to read is kept as whole as a small one.
    const std::string stem = std::string(DamagedRecordPrefix) + UtcStamp();
    // One past the highest number of this second, so the new key is always the newest.
    long highest = 0;
    for (const std::string& taken : Engine::KeyValueStore::KeysStartingWith(stem + "-")) {
        // Skips the stem and its hyphen and reads the number behind them; anything that is not a
        // number reads as 0. With -1 and -3 taken the new key ends in -4, so gaps are not filled
        // and a higher number means a later record.
        highest = std::max(highest, std::strtol(taken.c_str() + stem.size() + 1, nullptr, 10));
    }
    const std::string key = stem + "-" + std::to_string(highest + 1);
    // A failed rename skips the clean-up too, so no older damaged record is dropped without a new
    // one having been stored.
    if (!Engine::KeyValueStore::RenameKey(SaveKey, key)) {
        return "";
    }
    DropOldDamagedRecords();
    return key;
}

void PlayerDataLogic::DropOldDamagedRecords() {
    // "<prefix><YYYYMMDD-HHMMSS>-<n>": by moment, then by number within one second.
    auto keys = Engine::KeyValueStore::KeysStartingWith(DamagedRecordPrefix);
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        // 15 is the length of the stamp UtcStamp writes. Its digits run from year down to second
        // at fixed width, so comparing them as text gives the order in time.
        const std::size_t stampEnd = DamagedRecordPrefix.size() + 15;
        const int byMoment = a.compare(0, stampEnd, b, 0, stampEnd);
        if (byMoment != 0) {
            return byMoment < 0;
        }
        // With equal stamps only the number differs, and it is written without leading zeros, so
        // the shorter key holds the smaller number. This puts -9 before -10, which a plain text
        // comparison would reverse.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::size_t bytes = 0;
    int kept = 0;
    // Newest first; the newest is always kept, whatever its size.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        // The size is added before the decision and stays in the sum even when the record is
        // dropped, so once the limit is passed every older record goes as well. With a limit of
        // 100 and sizes 60, 50 and 10 from the newest, the sums are 60, 110 and 120, and only the
        // first is kept.
        bytes += Engine::KeyValueStore::GetStoredText(*key).bytes;
        if (kept > 0 && (kept >= MaxDamagedRecords || bytes > MaxDamagedBytes)) {
            Engine::Log::Warning("The oldest kept damaged record \"" + *key + "\" is dropped to make room");
            // The loop walks its own list of keys, so deleting from the store does not disturb it.
            Engine::KeyValueStore::DeleteKey(*key);
            continue;
        }
        ++kept;
    }
}

// The time away is worked out even without a player, in which case nothing is applied. Otherwise
// the record overwrites the player's state group by group.
float PlayerDataLogic::MapGameSaveDataToPlayerState(Player* player, const PlayerSaveData& record) {
    const double secondsAway = LoadDate(record);
    if (player == nullptr) {
        return static_cast<float>(secondsAway);
    }
    LoadBasicValues(record, player);
    LoadGenerator(record, player);
    LoadProductionLine(record, player);
    LoadWheel(record, player);
    LoadHaloweenData(record, player);
    player->Statistics = record.statistics;
    return static_cast<float>(secondsAway);
}

double PlayerDataLogic::LoadDate(const PlayerSaveData& record) {
    try {
        const DateTime leftAt = DateTime::FromFileTime(record.leaveTime);
        // A leave time of 0 is a moment in the year 1601, where file times begin. It ends here as
        // no time away instead of centuries of it.
        if (leftAt.Year() < 1800) {
            return 0.0;
        }
        // A fixed value replaces the measured time, but only after the year check, so a record
        // without a real leave time still gives 0.
        if (fixedTimeAway) {
            return *fixedTimeAway;
        }
        // Measured between the two UTC moments, so a zone or daylight-saving change in between does not
        // count as time away.
        const int64_t ticks = DateTime::NowFileTime() - record.leaveTime;
        // The cast comes before the division so that parts of a second survive: at 10,000,000
        // ticks a second, 15,000,000 ticks give 1.5.
        return static_cast<double>(ticks) / DateTime::TicksPerSecond;
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 0.0;
    }
}

void PlayerDataLogic::LoadBasicValues(const PlayerSaveData& record, Player* player) {
    if (player == nullptr) {
        return;
    }
    try {
        player->crushedAmount = record.crushedAmount;
        player->Level = record.level;
        if (Consts::LvlProgression) {
            // Caps the crushed amount at the target of the saved level. If LevelExperience gives
            // 2, the target is 2000 and a saved 2500 comes back as 2000. Level has to be assigned
            // before this, as the target is computed from it.
            const double levelTarget = Util::Calculations::LevelExperience(player->Level) * 1000.0;
            if (player->crushedAmount > levelTarget) {
                player->crushedAmount = levelTarget;
            }
        }
        LoadSelectedOre(record, player);
        LoadVisualWheel(record, player);
        player->AdRemainingTime = record.adRemainingTime;
        player->AdBonus = record.adBonus;
        player->GenerationBoostTime = record.generationBoostTime;
        player->SetVolume(record.soundVolume);
        player->vibrationEnabled = record.vibrationsEnabled;
        player->RVWatchedNumber = record.RVwatchedNumber;
        player->ratePopUpsDisplayedNumber = record.numberOfPopUpsDisplayed;
        player->watchedUpgradeRVAds = record.watchedUpgradeRVAds;
        // Converting a stored 0 would turn "not shown yet" into a date in 1601.
        if (record.lastPopUpDisplayed != 0) {
            player->lastPopUpDisplayed = DateTime::FromFileTime(record.lastPopUpDisplayed);
        }
        // A record with no tonnage leaves the first launch alone, so creation stamps it with now.
        if (record.crushedAmount != 0.0) {
            player->firstLaunch = DateTime::FromFileTime(record.firstLaunchTime);
        }
        LoadMoney(record, player);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void PlayerDataLogic::LoadSelectedOre(const PlayerSaveData& record, Player* player) {
    const auto& ores = player->AllAvailableOres;
    try {
        auto current = FindByName(ores, record.currentOre);
        // The two ores are looked up separately, so an unknown name for one does not reset the
        // other. With an empty ore list the fallback is null.
        player->SetCurrentOre(current ? current : FirstOf(ores));
        auto unlocked = FindByName(ores, record.unlockedOre);
        player->LastUnlockedOre = unlocked ? unlocked : FirstOf(ores);
    } catch (const std::exception& error) {
        // Both ores are set again, even if the first had already been found, so the pair is left
        // in one known state.
        player->SetCurrentOre(FirstOf(ores));
        player->LastUnlockedOre = FirstOf(ores);
        Engine::Log::Exception(error);
    }
}

void PlayerDataLogic::LoadVisualWheel(const PlayerSaveData& record, Player* player) {
    // Event wheels are not searched: an event skin selected before the save comes back as the first
    // regular wheel.
    auto wheel = FindByName(player->AllAvailableWheels, record.selectedWheel);
    // The premium list is searched only after a miss, so a name present in both lists gives the
    // regular wheel.
    if (!wheel) {
        wheel = FindByName(player->AllPremiumWheels, record.selectedWheel);
    }
    player->selectedWheel = wheel ? wheel : FirstOf(player->AllAvailableWheels);
}

void PlayerDataLogic::LoadMoney(const PlayerSaveData& record, Player* player) {
    // A record without an amount sets the money to zero, unlike the empty text further down.
    if (!record.playerMoney) {
        player->playerMoney = Engine::BigInteger(0);
        return;
    }
    const std::string& text = *record.playerMoney;
    try {
        player->playerMoney = Engine::BigInteger::Parse(text);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        // A damaged amount becomes a sum of the same order; an empty one keeps the money in memory.
        if (!text.empty()) {
            // The text length serves as the exponent. Five damaged characters such as 12x45 become
            // 10 to the power of 5, or 100000, which is more than any five-digit amount, so the
            // player does not lose by the repair.
            player->playerMoney = Engine::BigInteger::Power(10, static_cast<uint32_t>(text.size()));
        }
    }
}

// Starts from a new generator so that levels of a previous game don't carry over. The levels must
// be applied before the last step, which reads the resulting Gravity: a value of 1.5 sets the
// world to -14.7.
void PlayerDataLogic::LoadGenerator(const PlayerSaveData& record, Player* player) {
    player->Generator = Core::Generator{};
    const auto& data = record.generatorData;
    player->Generator.ApplySavedLevels(UpgradeLevels{{"countLevel", data.count},
                                                     {"gravityLevel", data.gravity},
                                                     {"speedLevel", data.speed},
                                                     {"pressTimeLevel", data.pressTime},
                                                     {"pressRegenLevel", data.pressRegen},
                                                     {"pressSpeedLevel", data.pressSpeed}});
    // The world pulls with the loaded generator's gravity, also at gravity level 1, where no upgrade
    // step ran to set it (a previous crusher may have left it stronger).
    WorldGravity::Set(player->Generator.Gravity * -9.8f);
}

void PlayerDataLogic::LoadProductionLine(const PlayerSaveData& record, Player* player) {
    player->ProductionLine = Core::ProductionLine{};
    const auto& data = record.lineData;
    // Reverses PrepareLineSaveData, with toothCount going back to countLevel and toothSize to
    // sizeLevel.
    player->ProductionLine.ApplySavedLevels(UpgradeLevels{{"speedLevel", data.speed},
                                                          {"countLevel", data.toothCount},
                                                          {"sizeLevel", data.toothSize},
                                                          {"valueLevel", data.value}});
}

void PlayerDataLogic::LoadWheel(const PlayerSaveData& record, Player* player) {
    // Replaced outside the try block, so even when applying the levels fails, the wheel of the
    // previous game is gone. The error is logged and the rest of the record still loads.
    player->Wheel = Core::Wheel{};
    const auto& data = record.wheelData;
    try {
        player->Wheel.ApplySavedLevels(UpgradeLevels{{"speedUpgradeLevel", data.speed},
                                                     {"countLevel", data.toothCount},
                                                     {"sizeLevel", data.toothSize},
                                                     {"powerLevel", data.turboPower},
                                                     {"rechargeLevel", data.turboRechargeTime},
                                                     {"timeLevel", data.turboTime}});
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

// The record's challangeClaimed holds the player's eventAccepted, as written by
// MapPlayerToGameData, so the two names stand for one flag.
void PlayerDataLogic::LoadHaloweenData(const PlayerSaveData& record, Player* player) {
    player->eventAccepted = record.haloweenData.challangeClaimed;
    player->collectedEventWheels = record.haloweenData.collectedWheelsNumber;
}

}  // namespace Stonvik::Core::Saving
