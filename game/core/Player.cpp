/*
 * Holds the running game's state and moves money and tonnage through it. Awake fills in content
 * and defaults and then loads the save; Start wires up the scene and credits the time away. From
 * then on Update runs the timers, the autosave and the waiting idle report, while a routine
 * advances the achievements once a second. Collect turns each shard into money and kilograms, and
 * BuyElement spends the money. The session's earnings and PlayTime give the income rate, with a
 * stored rate standing in until something is earned.
 */
#include "game/core/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/achievements/Journal.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/catalogue/WheelCatalogue.h"
#include "game/core/Calculations.h"
#include "game/core/Consts.h"
#include "game/core/Extensions.h"
#include "game/core/NumberNotationSetting.h"
#include "game/core/WorldGravity.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/rewards/AdService.h"
#include "game/rewards/IAdService.h"
#include "game/rewards/OfferStats.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "game/simulation/WheelHolder.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/PanelRegistry.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/analytics/Analytics.h"

namespace Stonvik::Core {

using Achievements::Journal;
using Saving::PlayerDataLogic;

// Set in Awake and cleared in OnDestroy, so code that may run outside that span has to check it
// for null.
Player* Player::Instance = nullptr;

namespace {

constexpr const char* kEventOreName = "Pumpkin";
constexpr float kAutoSaveSeconds = 60.0f;
constexpr float kDoubleIncomeSeconds = 600.0f;
// Away for this long or less counts as no absence at all; above the dialog limit the player is told.
constexpr float kLeastIdleSeconds = 5.0f;
constexpr float kIdleDialogSeconds = 300.0f;
constexpr double kDeveloperCrushedKg = 100000000.0;

// The tonnage achievements, in the order they are reported.
constexpr const char* kTonnageTitles[] = {"Crushing Apprentice", "Crushing Novice", "Advanced Crusher",
                                          "Crushing Master"};
constexpr std::size_t kTonnageCount = std::size(kTonnageTitles);

// The tonnage achievement of a title, found again only when the journal's list changed: looking each of
// them up by title for every shard paid was most of what the payment cost outside the money. None for a
// title the list lacks (the report by title then warns, as always).
Achievements::Achievement* TonnageAchievement(std::size_t index) {
    // The largest value serves as "not looked up yet", so the first call fills the table. The kept
    // pointers are valid only as long as the journal changes its revision whenever its list
    // changes.
    static std::uint64_t foundInRevision = std::numeric_limits<std::uint64_t>::max();
    static Achievements::Achievement* found[kTonnageCount] = {};
    if (foundInRevision != Journal::ListRevision()) {
        foundInRevision = Journal::ListRevision();
        for (std::size_t i = 0; i < kTonnageCount; ++i) {
            found[i] = Journal::FindAchievement(kTonnageTitles[i]);
        }
    }
    return found[index];
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// A float amount of money as whole units, truncated toward zero. Amounts past the float range (only
// reachable with absurd upgrades) count as the largest float rather than stopping the game.
// A stored run rate as idle income uses it: a negative, NaN or infinite rate is no rate this game
// wrote (a damaged or edited store) and credits nothing.
float UsableRate(float rate, std::string_view what) {
    // Zero passes without a warning, which matters because an absent key is read as 0.
    if (std::isfinite(rate) && rate >= 0.0f) {
        return rate;
    }
    Engine::Log::Warning("The stored " + std::string(what) + " rate " + Extensions::ShortestText(rate) +
                         " is not a usable rate; nothing is credited for it");
    return 0.0f;
}

// What a float amount counts as money: NaN as nothing, infinities as the largest float.
float FiniteMoney(float amount) {
    // NaN has to be caught before the clamp: it compares false with both limits, so std::clamp
    // would hand it back unchanged.
    if (std::isnan(amount)) {
        return 0;
    }
    const float largest = std::numeric_limits<float>::max();
    return std::clamp(amount, -largest, largest);
}

// Same limits as FiniteMoney, but the result is a new number. That suits the idle bonus, paid once
// per return, while Collect writes each shard's money into a number it keeps.
Engine::BigInteger MoneyFromFloat(float amount) {
    if (std::isnan(amount)) {
        return Engine::BigInteger(0);
    }
    const float largest = std::numeric_limits<float>::max();
    return Engine::BigInteger::FromFloat(std::clamp(amount, -largest, largest));
}

// Truncation toward zero into an unsigned 64-bit count, saturating at both ends.
uint64_t TruncateToUInt64(float amount) {
    // Written as a negated test so that NaN, for which every comparison is false, ends here as 0
    // together with zero and negative amounts.
    if (!(amount > 0.0f)) {
        return 0;
    }
    // The constant is 2^64, which a float holds exactly. The largest float below it is
    // 18446742974197923840, so whatever passes this test fits the cast; converting a larger value
    // would be undefined.
    if (amount >= 18446744073709551616.0f) {
        return std::numeric_limits<uint64_t>::max();
    }
    return static_cast<uint64_t>(amount);
}

const std::string& NameOf(const std::shared_ptr<const Ore>& ore) {
    // Static, so that the returned reference stays valid for a missing ore. Two missing ores
    // compare as having the same name.
    static const std::string none;
    return ore ? ore->name : none;
}

}  // namespace

// The default wheel may be null here; Awake then picks one from the shipped content or the front
// of the wheel list.
Player::Player(PlayerContent content)
    : AllAvailableOres(std::move(content.ores)),
      AllAvailableWheels(std::move(content.wheels)),
      AllPremiumWheels(std::move(content.premiumWheels)),
      AllEventWheels(std::move(content.eventWheels)),
      AllAvailableItems(std::move(content.items)),
      selectedWheel(std::move(content.defaultWheel)) {}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void Player::Awake() {
    Instance = this;
    // The order of the steps counts: the content must be there before the first ore is taken from
    // it, and the defaults are set before the save is loaded, so they cannot overwrite what the
    // load puts in place.
    NumberNotationSetting::Load();
    LoadShippedContentIfMissing();
    if (!selectedWheel && !AllAvailableWheels.empty()) {
        selectedWheel = AllAvailableWheels.front();
    }
    if (OreGenerator::Instance != nullptr && OreGenerator::Instance->Pool() != nullptr) {
        OreGenerator::Instance->Pool()->KeepALumpOfEach(AllAvailableOres);
    }
    const auto firstOre = AllAvailableOres.empty() ? nullptr : AllAvailableOres.front();
    if (!firstOre) {
        Engine::Log::Error("Player: the ore list is empty; the scene must give the player at least one ore.");
    }
    SetCurrentOre(firstOre);
    LastUnlockedOre = firstOre;
    // Only kept here; Start credits it through ShowIdleIncome once the generator and the panels
    // are ready.
    idleTime = PlayerDataLogic::LoadPlayer();
    Journal::Load();
    if (firstLaunch.IsMinValue()) {
        firstLaunch = DateTime::Now();
    }
}

void Player::LoadShippedContentIfMissing() {
    // The ore list alone decides. With at least one ore given, the wheel lists stay as they were
    // passed in, even if empty.
    if (!AllAvailableOres.empty()) {
        return;
    }
    const OreCatalogue ores = OreCatalogue::LoadShipped();
    const WheelCatalogue wheels = WheelCatalogue::LoadShipped(ores);
    AllAvailableOres = ores.Ores();
    AllAvailableWheels = wheels.AvailableWheels();
    AllPremiumWheels = wheels.PremiumWheels();
    AllEventWheels = wheels.EventWheels();
    if (!selectedWheel) {
        // Only a missing selection is filled, so a default wheel given by the scene wins over the
        // catalogue's.
        selectedWheel = wheels.DefaultWheel();
    }
}

void Player::Start() {
    if (OreGenerator::Instance != nullptr) {
        OreGenerator::Instance->MyStart();
    }
    // Must run before RefreshWheels, which walks the list filled here.
    FindWheelsOnScene();
    RefreshPanels();
    RefreshWheels();
    Engine::Log::Info("Offline Earnings : " + BoolText(Consts::OfflineEarning));
    StartRoutine(ProgressTime());
    ShowIdleIncome();
}

void Player::Update() {
    const float dt = Engine::Time::DeltaTime();
    CountDownBonusTimers(dt);
    AutoSave(dt);
    PlayTime = PlayTime + dt;
    Statistics.playSeconds += dt;
    if (displayIdleDialog) {
        // Tried every frame while the flag is up, because the report waits for a loaded video;
        // DisplayIncomeDialog lowers the flag itself.
        DisplayIncomeDialog(_bonus, _idleCrushed);
    }
    CheckDeveloperShortcuts();
}

void Player::OnDestroy() {
    // Another player may have registered itself in the meantime, and its pointer must survive the
    // end of this one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Player::OnApplicationPause(bool paused) {
    if (paused) {
        PlayerDataLogic::SavePlayer();
        return;
    }
    Engine::Log::Info("Application pause load");
    // The time away comes from the load, so this has to precede ShowIdleIncome, which reads and
    // then clears it.
    idleTime = PlayerDataLogic::LoadPlayer();
    ShowIdleIncome();
    Journal::Load();
}

void Player::OnApplicationQuit() {
    PlayerDataLogic::SavePlayer();
}

void Player::CountDownBonusTimers(float dt) {
    // A timer may end slightly below 0 for one frame; the next frame puts the bonus back.
    if (AdRemainingTime > 0.0f) {
        // With 0.01 s left and a frame of 0.016 s the timer ends at -0.006 and this frame still
        // pays double; the next frame takes the other branch and resets both values.
        AdRemainingTime = AdRemainingTime - dt;
    } else {
        AdRemainingTime = 0.0f;
        AdBonus = 1.0f;
    }
    if (GenerationBoostTime > 0.0f) {
        GenerationBoostTime = GenerationBoostTime - dt;
    } else {
        GenerationBoostTime = 0.0f;
    }
}

void Player::AutoSave(float dt) {
    autoSaveTime = autoSaveTime + dt;
    if (autoSaveTime > kAutoSaveSeconds) {
        PlayerDataLogic::SavePlayer();
        // Starts again from 0 instead of keeping the excess, so saves lie slightly more than 60 s
        // apart.
        autoSaveTime = 0.0f;
    }
}

void Player::CheckDeveloperShortcuts() {
    if (Engine::Application::IsMobilePlatform()) {
        return;
    }
    if (Engine::Input::GetKeyDown(Engine::Key::Y)) {
        Engine::Log::Info("Y - more crushed");
        // Adds 100,000 tons directly, past the level-mode cap in IncreaseOreCrushed.
        crushedAmount = crushedAmount + kDeveloperCrushedKg;
    }
}

void Player::FindWheelsOnScene() {
    wheelsOnScene.clear();
    for (Engine::SceneObject* object : GameObject().GetScene().FindObjectsWithTag("wheel")) {
        // Only the first two tagged objects are used; further ones are ignored.
        if (wheelsOnScene.size() == 2) {
            break;
        }
        wheelsOnScene.emplace_back(object->GetComponent<WheelHolder>());
    }
}

// ---------------------------------------------------------------------------------------------------
// Properties

void Player::SetCurrentOre(std::shared_ptr<const Ore> ore) {
    OreGenerator* generator = OreGenerator::Instance;
    // Ores are compared by name, not by pointer. For the same name the pool and the held pointer
    // stay as they are, and only StartGeneration is called again. For a different one, generation
    // stops before the pool changes its ore, so that no drop falls between the two.
    if (NameOf(ore) != NameOf(_CurrentOre)) {
        if (generator != nullptr) {
            generator->StopGeneration();
        }
        _CurrentOre = std::move(ore);
        if (generator != nullptr && generator->Pool() != nullptr) {
            generator->Pool()->ChangePooledResource(_CurrentOre.get());
        }
    }
    if (generator != nullptr) {
        generator->StartGeneration();
    }
}

void Player::SetVolume(float volume) {
    // Stored before the sources are touched, so the chosen volume is kept even if setting one of
    // them throws.
    _volume = volume;
    try {
        for (Engine::AudioSource* source : GameObject().GetScene().FindObjectsOfType<Engine::AudioSource>()) {
            source->SetVolume(volume);
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

// The rank is the position in AllAvailableOres, found by name, with -1 for a null or unlisted ore.
// Reordering that list therefore moves the points at which turbo and press unlock.
int Player::OreRank(const Ore* ore) const {
    if (ore == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < AllAvailableOres.size(); ++i) {
        if (AllAvailableOres[i] && AllAvailableOres[i]->name == ore->name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Player::TurboAvailable() const {
    // Ranks start at 0, so this needs the sixth ore of the list or a later one.
    return OreRank(LastUnlockedOre.get()) > 4;
}

bool Player::PressAvailable() const {
    // Rank 9 is the first to pass, the tenth ore of the list.
    return OreRank(LastUnlockedOre.get()) > 8;
}

double Player::LevelProgress() const {
    // LevelExperience is in tons and crushedAmount in kilograms, hence the factor 1000. With a
    // base of 1000 kg, a target of 3000 kg and 1500 kg crushed, the result is 500 / 2000 = 0.25.
    // Tonnage below the base gives a negative result, as only the upper end is limited.
    const double base = Level >= 1 ? Util::Calculations::LevelExperience(Level - 1) * 1000.0 : 0.0;
    const double target = Util::Calculations::LevelExperience(Level) * 1000.0;
    const double span = target - base;
    const double diff = crushedAmount - base;
    const double ratio = static_cast<double>(static_cast<float>(diff)) / span;
    // A span of 0 gives a ratio that is infinite or not a number: the level counts as complete.
    if (ratio < 1.0 && diff < span) {
        return ratio;
    }
    return 1.0;
}

double Player::NextLevelRequired() const {
    // In tons, unlike the kilograms that LevelProgress works with.
    return Util::Calculations::LevelExperience(Level);
}

// ---------------------------------------------------------------------------------------------------
// Earning

void Player::Collect(const Ore& ore) {
    // The factors multiply up one by one. With a production value of 1, an ore value of 10,
    // rotation speed 150, 9 teeth and no bonuses, the money is 10 x 1.5 x 3 = 45; a running ad
    // bonus makes it 90.
    float value = ProductionLine.ProductionValue * static_cast<float>(ore.oreValue);
    if (TurboActive) {
        value = value * Wheel.TurboPower;
    }
    const float speedFactor = Wheel.RotationSpeed / 100.0f;
    const float toothFactor = static_cast<float>(Wheel.ToothCount / 3);
    float money = value * speedFactor;
    money = money * toothFactor;
    money = money * AdBonus;
    // The shard's money lands in a number that keeps its storage between shards: paying allocates nothing.
    static Engine::BigInteger earned;
    // Cut to whole units, so a shard worth 0.9 pays nothing. The static number is overwritten by
    // the next shard and must not be held on to.
    earned.AssignTruncated(FiniteMoney(money));
    playerMoney += earned;
    // Counted separately from playerMoney, since purchases must not lower the income rate that
    // CalculateBonusMoney derives from it.
    MoneyInCurrentPlay = MoneyInCurrentPlay + TruncateToUInt64(money);

    // Weight depends on speed and teeth only; turbo, the production value and the ad bonus raise
    // the money but not the tonnage.
    float kilograms = speedFactor * ore.weight;
    kilograms = kilograms * toothFactor;
    kilograms = kilograms * Consts::XpMultiplier;
    const double crushedBefore = crushedAmount;
    if (ore.name != kEventOreName) {
        IncreaseOreCrushed(kilograms, true);
        // The difference is counted, not the shard's weight, because the level cap may hold part
        // of it back: with 10 kg to go, a 40 kg shard counts as 10.
        Statistics.CountCollectedShard(ore.name, earned, crushedAmount - crushedBefore);
    } else {
        // The event ore has its own total, so it adds nothing to the level, the tonnage
        // achievements or the session's crushed amount.
        pumpkinCrushedAmount = pumpkinCrushedAmount + kilograms;
        Statistics.CountCollectedShard(ore.name, earned, kilograms);
    }
    ReportTonnageAchievements();
}

void Player::ReportTonnageAchievements() {
    // The journal takes an int, and converting a larger double would be undefined, so the
    // kilograms stop at 2147483647 and NaN counts as 0.
    const double capped = std::clamp(std::isnan(crushedAmount) ? 0.0 : crushedAmount, 0.0, 2147483647.0);
    const int value = static_cast<int>(capped);
    for (std::size_t i = 0; i < kTonnageCount; ++i) {
        if (Achievements::Achievement* achievement = TonnageAchievement(i)) {
            Journal::SetValue(*achievement, value, true, true);
        } else {
            Journal::SetValue(kTonnageTitles[i], value, true, true);
        }
    }
}

void Player::IncreaseOreCrushed(float crushed, bool increaseCrushedInCurrent) {
    // Idle income passes false: tonnage from the time away must not raise this session's figure.
    if (increaseCrushedInCurrent) {
        CrushedInCurrentPlay = CrushedInCurrentPlay + crushed;
    }
    if (!Consts::LvlProgression) {
        crushedAmount = crushedAmount + crushed;
        return;
    }
    // In level mode tonnage waits at the level's target until the player claims the level-up.
    if (LevelProgress() < 1.0) {
        const double target = Util::Calculations::LevelExperience(Level) * 1000.0;
        // What exceeds the target is dropped, not carried over: at 2990 of 3000 kg, another 40 kg
        // gives 3000.
        crushedAmount = std::min(crushedAmount + crushed, target);
    }
}

bool Player::BuyElement(const Engine::BigInteger& cost, const std::function<void()>& upgradeAction) {
    // Nothing is charged when the action is empty or the money is short; money equal to the cost
    // is enough.
    if (!upgradeAction || playerMoney < cost) {
        return false;
    }
    // In place: a purchase allocates nothing.
    playerMoney -= cost;
    // Runs after the payment. The cost is a reference, and if the action rewrites that number with
    // the next price, the amount already taken is unaffected.
    upgradeAction();
    ++Statistics.upgradesBought;
    return true;
}

bool Player::BuyElement(const Engine::BigInteger& cost, const std::function<void(bool)>& upgradeAction) {
    if (!upgradeAction || playerMoney < cost) {
        return false;
    }
    // Same order as in the other overload: pay first, then upgrade, then count.
    playerMoney -= cost;
    // Bought by the player, so the upgrade counts towards its achievement.
    upgradeAction(true);
    ++Statistics.upgradesBought;
    return true;
}

uint64_t Player::CalculateBonusMoney(int32_t seconds) const {
    // Protects the division below. Before the first frame has passed the result is 0, even if a
    // rate is stored.
    if (PlayTime <= 0.0f) {
        return 0;
    }
    const float rate = MoneyInCurrentPlay != 0
                           ? static_cast<float>(MoneyInCurrentPlay) / PlayTime
                           : Engine::KeyValueStore::GetFloat(PlayerDataLogic::IncomeRateKey, 0.0f);
    // 600 earned in 120 s is a rate of 5, so 60 seconds are worth 300.
    return TruncateToUInt64(rate * static_cast<float>(seconds));
}

void Player::AddBonusFromAd() {
    AdBonus = 2.0f;
    // Time adds up but the factor does not: two videos in a row give 1200 s at x2.
    AdRemainingTime = AdRemainingTime + kDoubleIncomeSeconds;
}

bool Player::SpecialConditionsFinished(Enums::WheelCondition conditions) {
    constexpr int32_t finished = 2;
    // Any other stored number, or none, means not finished. FinishCondition writes the same
    // number, so the two constants must stay equal.
    return Engine::KeyValueStore::GetInt(Enums::WheelConditionName(conditions), 0) == finished;
}

void Player::FinishCondition(Enums::WheelCondition condition) {
    constexpr int32_t finished = 2;
    Engine::KeyValueStore::SetInt(Enums::WheelConditionName(condition), finished);
}

Engine::Routine Player::ProgressTime() {
    // Waits first, so the first step comes a second after Start and not within it.
    co_await Engine::WaitSeconds(1.0f);
    while (true) {
        ProgressStep();
        co_await Engine::WaitSeconds(1.0f);
    }
}

void Player::ProgressStep() {
    Statistics.SampleIncome();
    for (const char* title :
         {"Short-term Crushing", "Long running Crushing Task", "Daily Work Shift", "Crushing Marathon"}) {
        Journal::Increment(title, 1);
    }
    if (TurboAvailable()) {
        Journal::SetValue("Furious Power", 1, true, true);
    }
    if (PressAvailable()) {
        Journal::SetValue("Hydraulic Behemoth", 1, true, true);
    }
    // A rank of 3 reports 4 ores; an unlisted or missing ore gives -1 + 1 = 0.
    Journal::SetValue("The Collector", OreRank(LastUnlockedOre.get()) + 1, true, false);
    // Checked last, so achievements completed earlier in this step already count. "All-Master"
    // itself is skipped, as it would otherwise wait for its own completion.
    const bool allOthersCompleted = std::all_of(
        Journal::achievementMaster.begin(), Journal::achievementMaster.end(),
        [](const auto& achievement) { return achievement.title == "All-Master" || achievement.completed; });
    if (allOthersCompleted) {
        Journal::SetValue("All-Master", 1, true, true);
    }
}

// ---------------------------------------------------------------------------------------------------
// New crusher

void Player::ResetPlayer(std::shared_ptr<const Ore> targetOre) {
    // Upgrades go back to level 1 by replacing the three objects whole. Level, tonnage, running
    // bonuses and the selected wheel are not touched here.
    Wheel = Core::Wheel{};
    Generator = Core::Generator{};
    ProductionLine = Core::ProductionLine{};
    // The new generator's gravity is back at level 1; the physics world follows it, so ore falls as
    // the generator panel says.
    WorldGravity::Set(Generator.Gravity * -9.8f);
    SetCurrentOre(targetOre);
    // The unlocked ore only moves up: starting over with a lower ore keeps what was reached
    // before, and a null target has rank -1 and never wins.
    if (OreRank(targetOre.get()) > OreRank(LastUnlockedOre.get())) {
        LastUnlockedOre = targetOre;
    }
    // In place, keeping the number's storage: the new crusher's first shard allocates nothing.
    playerMoney.AssignUnsigned(0);
    ++Statistics.newCrushersBuilt;
    // Comes after the stats and the money are reset, so that the panels draw the new values.
    RefreshPanels();
    Journal::Increment("Always in the move", 1);
    Journal::Increment("The Collector", 1);
}

// ---------------------------------------------------------------------------------------------------
// Income while away

float Player::IdleSecondsToCredit() const {
    float seconds = idleTime;
    if (Consts::OfflineEarningsCap) {
        float capSeconds = static_cast<float>(Consts::OfflineEarningsMaxTimeInHours);
        capSeconds = capSeconds * 60.0f;
        capSeconds = capSeconds * 60.0f;
        // The cap applies before the multiplier. With a cap of 2 hours and a multiplier of 2, ten
        // hours away become 7200 s and then 14400 s credited.
        seconds = std::min(seconds, capSeconds);
    }
    return seconds * static_cast<float>(Consts::OfflineEarningMultiplier);
}

void Player::ShowIdleIncome() {
    Engine::Log::Info("Show Idle Income");
    const UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (!Consts::OfflineEarning || (dialog != nullptr && dialog->DialogVisible())) {
        return;
    }
    Engine::Log::Info("Idle Time : " + Extensions::ShortestText(idleTime));
    // Exactly 5 seconds still counts as no absence.
    if (idleTime <= kLeastIdleSeconds || !CurrentOre()) {
        Engine::Log::Info("No idle income");
        return;
    }
    // Judged by the real time away, before the cap and the multiplier, and read before idleTime is
    // cleared below.
    const bool showDialog = idleTime > kIdleDialogSeconds;
    const float seconds = IdleSecondsToCredit();
    Engine::Log::Info("Idle seconds " + Extensions::ShortestText(seconds));

    const float storedMoneyRate = Engine::KeyValueStore::GetFloat(PlayerDataLogic::IncomeRateKey, 0.0f);
    Engine::Log::Info("Saved Money Per s : " + Extensions::ShortestText(storedMoneyRate));
    const float moneyRate = UsableRate(storedMoneyRate, "money");
    // 7200 credited seconds at a stored rate of 12.5 give 90000.
    const Engine::BigInteger bonus = MoneyFromFloat(seconds * moneyRate);

    // Running bonuses lose the credited seconds, not the real time away.
    AdRemainingTime = std::max(0.0f, AdRemainingTime - seconds);
    GenerationBoostTime = std::max(0.0f, GenerationBoostTime - seconds);
    // Marks the absence as paid, so another call without a new load credits nothing.
    idleTime = 0.0f;
    // The money is paid here, whether or not the dialog ever appears; the dialog reports it and
    // offers the same amount once more.
    playerMoney += bonus;
    OfferStats::CreditedForTimeAway(bonus);

    const float storedCrushRate = Engine::KeyValueStore::GetFloat(PlayerDataLogic::CrushedRateKey, 0.0f);
    const float crushRate = UsableRate(storedCrushRate, "crushed");
    const float idleCrushed = seconds * crushRate;
    Engine::Log::Info("Saved Crushed Per s : " + Extensions::ShortestText(storedCrushRate) +
                      " Increasing by : " + Extensions::ShortestText(idleCrushed));
    // Goes through the level cap, so less than idleCrushed may be added, while the report below
    // still shows the full figure.
    IncreaseOreCrushed(idleCrushed, false);

    Engine::Log::Info("Show dialog " + BoolText(showDialog) + " bonus : " + bonus.ToString());
    if (showDialog && bonus > Engine::BigInteger(0)) {
        // Kept for Update, which shows the report once a video is loaded. A later absence that
        // also earns a report replaces amounts not shown yet; their money is already in
        // playerMoney.
        _bonus = bonus;
        _idleCrushed = idleCrushed;
        displayIdleDialog = true;
    }
}

void Player::DisplayIncomeDialog(const Engine::BigInteger& bonus, float idleCrushed) {
    // The report waits for a video, so that its doubling offer can be kept.
    Sdk::RewardedVideo* video = AdService::Instance != nullptr ? AdService::Instance->RewardedAd() : nullptr;
    if (video == nullptr || !video->IsLoaded() || !displayIdleDialog) {
        return;
    }
    // Lowered before the dialog is looked up, so without a dialog the report is dropped and not
    // tried again each frame.
    displayIdleDialog = false;
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    const std::string description =
        "While you were away your crusher produced:\r\n\r\n<sprite=\"gold_coin\" index=0> " +
        Extensions::FullMoney(bonus) + "\r\n<size=70%>Crushed " + Extensions::Tonnage(idleCrushed / 1000.0f) +
        "<size=40%>T";
    // The button may be pressed after this player is gone, so the callback holds a handle and
    // checks it. The amounts are captured as copies, because the members they come from can change
    // while the dialog is open.
    Engine::Handle<Player> self(this);
    dialog->ShowDialog(
        "Idle Income", description,
        [self, bonus, idleCrushed] {
            if (Player* player = self.Get()) {
                player->GrantDoubledIdleIncome(bonus, idleCrushed);
            }
        },
        nullptr, "x2 income!\r\n(Ad)", "Ok", true, false, nullptr);
}

void Player::GrantDoubledIdleIncome(const Engine::BigInteger& bonus, float idleCrushed) {
    // As with every video offer, the reward is granted only when a video is there to be shown.
    Sdk::RewardedVideo* video = AdService::Instance != nullptr ? AdService::Instance->RewardedAd() : nullptr;
    // Checked again, since the video that was loaded when the dialog opened may be gone by the
    // time the button is pressed.
    if (video == nullptr || !video->IsLoaded()) {
        return;
    }
    // The second share: 90000 was paid on return, and these 90000 make it double.
    playerMoney += bonus;
    OfferStats::CreditedForTimeAway(bonus);
    // Added directly: the doubled share is not held back by the level-mode cap.
    crushedAmount = crushedAmount + idleCrushed;
    video->Show();
    AdBonus = 2.0f;
    // On top of the doubled idle income the player gets the same 600 s of double earnings as from
    // AddBonusFromAd.
    AdRemainingTime = AdRemainingTime + kDoubleIncomeSeconds;
    try {
        Sdk::Analytics::LogEvent("rewarded_shown");
    } catch (...) {
        // Analytics failures never cost the player a reward.
    }
}

// ---------------------------------------------------------------------------------------------------
// Scene helpers

void Player::RefreshPanels() {
    UI::PanelRegistry::RedrawAll();
}

void Player::RefreshWheels() {
    if (!selectedWheel) {
        return;
    }
    for (const auto& holder : wheelsOnScene) {
        // The holder may be empty, for a tagged object without a WheelHolder or one that has since
        // been destroyed.
        if (WheelHolder* wheel = holder.Get()) {
            wheel->ChangeWheelGraphics(selectedWheel->wheelShield, selectedWheel->fireAdd, selectedWheel->arm,
                                       selectedWheel->tooth);
        }
    }
}

void Player::ClearPlayerItems() {
    PlayerItems.clear();
}

void Player::OnHideGame(bool isGameShown) {
    // The argument is true when the game is visible, despite the method's name: true runs time
    // normally, false sets the scale to 0 and so stops scaled time.
    Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Stonvik::Core
