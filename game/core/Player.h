#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/BigInteger.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/catalogue/Ore.h"
#include "game/catalogue/WheelCondition.h"
#include "game/catalogue/WheelObject.h"
#include "game/core/DateTime.h"
#include "game/core/Generator.h"
#include "game/core/Item.h"
#include "game/core/PlayerContent.h"
#include "game/core/ProductionLine.h"
#include "game/core/Wheel.h"
#include "game/stats/PlayStatistics.h"

namespace Stonvik {
class WheelHolder;
}

namespace Stonvik::Core {

// The one component that holds the whole state of a game: money, tonnage, level, the three machine
// models, the ores, the wheel skin, the bonus timers and the offers' counters. Every other part reads
// and writes it through Player::Instance and polls for changes; there are no notifications.
// Main thread only.
class Player : public Engine::Component {
  public:
    explicit Player(PlayerContent content = {});

    // --- Content (set by the scene) ---
    // Every regular ore in unlock order; the first is the starting ore. Must hold at least one.
    std::vector<std::shared_ptr<const Ore>> AllAvailableOres;
    std::vector<std::shared_ptr<const WheelObject>> AllAvailableWheels;
    std::vector<std::shared_ptr<const WheelObject>> AllPremiumWheels;
    std::vector<std::shared_ptr<const WheelObject>> AllEventWheels;
    std::vector<Item> AllAvailableItems;

    // --- Saved state ---
    // Rating prompts shown so far, and when the last one was (none until the first).
    int32_t ratePopUpsDisplayedNumber = 0;
    std::optional<DateTime> lastPopUpDisplayed;

    // The live player, set on creation; nullptr when there is none.
    static Player* Instance;

    // Current money; never negative.
    Engine::BigInteger playerMoney;
    // Kilograms crushed in all (shown in tons); drives levels and ore unlocks.
    double crushedAmount = 0;
    // Kilograms of the event ore "Pumpkin"; they do not count towards crushedAmount.
    double pumpkinCrushedAmount = 0;
    // The seasonal event challenge was accepted; event wheel skins won.
    bool eventAccepted = false;
    int32_t collectedEventWheels = 0;
    // First start of the game on this device; the minimum value until creation stamps it.
    DateTime firstLaunch;
    int32_t RVWatchedNumber = 0;
    bool vibrationEnabled = true;
    // Videos watched towards unlocking the next ore early.
    int32_t watchedUpgradeRVAds = 0;
    // The wheel skin on both wheels.
    std::shared_ptr<const WheelObject> selectedWheel;
    std::vector<Item> PlayerItems;

    // The machine models. A new crusher and every load replace them whole with fresh models.
    Core::Wheel Wheel;
    Core::Generator Generator;
    Core::ProductionLine ProductionLine;

    // --- This run (start from 0 with the process, survive pause and new crusher) ---
    // Seconds of scaled play time.
    float PlayTime = 0;
    // Money earned by collecting ore.
    uint64_t MoneyInCurrentPlay = 0;
    // Kilograms crushed by collecting ore.
    float CrushedInCurrentPlay = 0;
    // Lifetime figures for the statistics screen (saved; kept over new crushers).
    Stats::PlayStatistics Statistics;

    int32_t Level = 0;
    // The furthest ore unlocked (by rank).
    std::shared_ptr<const Ore> LastUnlockedOre;
    // The turbo button is held.
    bool TurboActive = false;
    // Seconds left of the double income, and its factor (2 while it runs, 1 otherwise).
    float AdRemainingTime = 0;
    float AdBonus = 0;
    // Seconds left of the faster ore generation.
    float GenerationBoostTime = 0;
    // The press button is held.
    bool PressWorking = false;

    // --- Properties with effects ---
    // The ore being crushed. Setting another ore (told apart by name) stops the generator, switches the
    // pool to it and starts again; setting the same ore only makes sure generation runs.
    const std::shared_ptr<const Ore>& CurrentOre() const { return _CurrentOre; }
    void SetCurrentOre(std::shared_ptr<const Ore> ore);
    // Sound volume 0..1; setting it sets every audio source of the scene.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // The sixth ore or a later one has been unlocked: the turbo button shows.
    bool TurboAvailable() const;
    // The tenth ore or a later one has been unlocked: the press shows.
    bool PressAvailable() const;
    // Progress through the current level, 0..1 (1 once the level's tonnage is reached).
    double LevelProgress() const;
    // Tons that complete the current level.
    double NextLevelRequired() const;
    // Rank of the ore (position in AllAvailableOres, told apart by name), or -1 when not in the list.
    int OreRank(const Ore* ore) const;

    // --- Earning ---
    // Credits one collected small shard of `ore`: money and kilograms by the machines' factors.
    void Collect(const Ore& ore);
    // Adds kilograms; in level mode they stop at the current level's target until it is claimed.
    void IncreaseOreCrushed(float crushed, bool increaseCrushedInCurrent);
    // Pays `cost` and runs the upgrade, or refuses (false, nothing changes) when money is short.
    bool BuyElement(const Engine::BigInteger& cost, const std::function<void()>& upgradeAction);
    // The same for upgrades that count towards an achievement when bought (called with true).
    bool BuyElement(const Engine::BigInteger& cost, const std::function<void(bool)>& upgradeAction);
    // Money the player would earn in `seconds` at this run's rate (the last run's before any shard).
    uint64_t CalculateBonusMoney(int32_t seconds) const;
    // Starts or lengthens the double income by 600 s.
    void AddBonusFromAd();
    // Whether a wheel skin's special condition was fulfilled; kept across new crushers and restarts.
    static bool SpecialConditionsFinished(Enums::WheelCondition conditions);
    static void FinishCondition(Enums::WheelCondition condition);
    // Once a second: the play-time and progress achievements.
    Engine::Routine ProgressTime();

    // --- New crusher ---
    // Rebuilds the machines from scratch for `targetOre`: fresh models, money 0; tonnage, level and
    // achievements stay.
    void ResetPlayer(std::shared_ptr<const Ore> targetOre);

    // --- Income while away ---
    // Credits the income of the time away measured by the last load, and queues its report.
    void ShowIdleIncome();
    // Shows the queued report once a video is loaded; the player may double it for a video.
    void DisplayIncomeDialog(const Engine::BigInteger& bonus, float idleCrushed);

    // --- Scene helpers ---
    // Redraws the upgrade panels after the machine models were replaced.
    void RefreshPanels();
    // Paints both wheels with the selected skin.
    void RefreshWheels();
    void ClearPlayerItems();
    // An outside overlay hides (false) or shows (true) the game: time freezes while hidden.
    void OnHideGame(bool isGameShown);

    // --- Read-outs (debug canvas, tests) ---
    // Seconds away measured by the last load, until the idle income consumes them.
    float IdleTime() const { return idleTime; }
    float AutoSaveTime() const { return autoSaveTime; }
    // The idle-income report waits for a video; what it will show.
    bool IdleDialogPending() const { return displayIdleDialog; }
    const Engine::BigInteger& PendingIdleBonus() const { return _bonus; }
    float PendingIdleCrushed() const { return _idleCrushed; }
    // The wheels found when the scene started.
    int WheelsOnSceneCount() const { return static_cast<int>(wheelsOnScene.size()); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void LoadShippedContentIfMissing();
    void CountDownBonusTimers(float dt);
    void AutoSave(float dt);
    void CheckDeveloperShortcuts();
    void FindWheelsOnScene();
    void ReportTonnageAchievements();
    void ProgressStep();
    float IdleSecondsToCredit() const;
    void GrantDoubledIdleIncome(const Engine::BigInteger& bonus, float idleCrushed);

    std::vector<Engine::Handle<WheelHolder>> wheelsOnScene;
    float autoSaveTime = 0;
    float idleTime = 0;
    std::shared_ptr<const Ore> _CurrentOre;
    // A first game starts at full volume (the settings slider shows it and the first save stores it).
    float _volume = 1;
    bool displayIdleDialog = false;
    Engine::BigInteger _bonus;
    float _idleCrushed = 0;
};

}  // namespace Stonvik::Core
