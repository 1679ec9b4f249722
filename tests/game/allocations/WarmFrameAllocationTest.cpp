#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Time.h"
#include "engine/input/Camera2D.h"
#include "engine/input/Input.h"
#include "engine/platform/FileText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/achievements/AchievementGranter.h"
#include "game/achievements/Journal.h"
#include "game/catalogue/OreProgress.h"
#include "game/catalogue/OreSlot.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Consts.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/rewards/AdService.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/OfferStats.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/scenes/OreTemplateFactory.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/ProductionLine.h"
#include "game/simulation/ToothSpawner.h"
#include "game/simulation/TurboController.h"
#include "game/transfer/SaveTransfer.h"
#include "game/ui/CollectPopups.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/CoveringPanel.h"
#include "game/ui/DisplayAdBonus.h"
#include "game/ui/DisplayCash.h"
#include "game/ui/DisplayIncomeRate.h"
#include "game/ui/DisplayOreGeneratorBonus.h"
#include "game/ui/GameSounds.h"
#include "game/ui/LineBonusPanel.h"
#include "game/ui/NavigationPanel.h"
#include "game/ui/UpgradePanelSupport.h"
#include "sdk/ads/RewardedVideo.h"
#include "tests/game/simulation/MainSceneFixture.h"
#include "tests/heap/CountingHeap.h"

namespace Stonvik::Testing {
namespace {

// A game the auto-player played from a fresh start for this long, exported with `gravelmoor export`.
struct PlayedGame {
    const char* name;
    const char* exportFile;
};

void PrintTo(const PlayedGame& game, std::ostream* out) {
    *out << game.name;
}

// Every case runs in the same three played games: early, mid and late.
const PlayedGame PlayedGames[] = {{"Early", "played-300-seconds.txt"},
                                  {"Mid", "played-1800-seconds.txt"},
                                  {"Late", "played-9000-seconds.txt"}};

std::string NameOfPlayedGame(const ::testing::TestParamInfo<PlayedGame>& info) {
    return info.param.name;
}

// The covering panel left open while watching ("" for the machine's own view): each polls its figures.
using Watched = std::tuple<PlayedGame, std::string>;

constexpr float WarmSeconds = 90;
// Three auto-saves come round while watching.
constexpr float WatchedSeconds = 180;

// What the watched frames allocated, the auto-save's frames apart.
struct Watch {
    int frames = 0;
    int framesThatAllocated = 0;
    long allocatedOutsideSaves = 0;
    int saveFrames = 0;
    long allocatedBySaves = 0;
    // Frames that grew the shard pool (a new peak of shards in play) and the frame after it.
    int poolGrowthFrames = 0;
    // Frames in which the crusher switched ore, and the frame after each (counted when asked for).
    int oreSwitchFrames = 0;
    std::string firstFrames;
};

class WarmFrameFixture : public MainSceneFixture {
  protected:
    void ImportPlayedGame(const PlayedGame& game) {
        const auto text = Engine::FileText::Read(std::filesystem::path(GRAVELMOOR_SOURCE_DIR) /
                                                 "tests/game/allocations" / game.exportFile);
        ASSERT_TRUE(text.has_value());
        const auto checked = Transfer::SaveTransfer::ReadImport(*text);
        ASSERT_TRUE(checked.game.has_value()) << checked.refusal;
        ASSERT_TRUE(Transfer::SaveTransfer::ReplaceStoredGame(*checked.game).done);
    }

    Core::Player& StartPlayedGame(const PlayedGame& game) {
        Core::Consts::LvlProgression = true;
        ImportPlayedGame(game);
        Core::Player& player = StartMainScene();
        Runtime().SetFrameTime(static_cast<float>(Engine::Time::FixedDeltaTime()));
        StartEveryBonus(player);
        return player;
    }

    // Every timed read-out running: double income for over an hour (the "h:mm:ss" text), the generator
    // boost, and the turbo held.
    void StartEveryBonus(Core::Player& player) {
        player.AdBonus = 2;
        player.AdRemainingTime = 3700;
        player.GenerationBoostTime = 600;
        for (auto* turbo : Scene().FindObjectsOfType<TurboController>()) {
            turbo->onPress();
        }
    }

    // The pool only grows to the most shards in use at once: the one build a warm game may still make
    // (pieces kept from an ore crushed before and brought back are no build).
    int64_t PiecesBuilt() { return Pool().PiecesBuilt(); }
    static int64_t DoubleIncomeOffersShown() { return OfferStats::Of(OfferKind::DoubleIncome).shown; }
    static int64_t AchievementsCompleted() {
        return std::count_if(Achievements::Journal::achievementMaster.begin(),
                             Achievements::Journal::achievementMaster.end(),
                             [](const auto& achievement) { return achievement.completed; });
    }

    // Runs `seconds` of frames, counting each one's allocations; `beforeFrame` runs ahead of every
    // frame, outside the count (a finger put down, as the auto-player does between frames).
    Watch WatchFrames(float seconds, const std::function<void(int)>& beforeFrame = {}) {
        Watch watch;
        watch.frames = static_cast<int>(seconds / Runtime().FrameTime());
        CountingHeap::OpenTraceFile();
        bool newShardFrame = false;
        bool switchFrame = false;
        std::ostringstream firstFrames;
        for (int frame = 0; frame < watch.frames; ++frame) {
            if (beforeFrame) {
                beforeFrame(frame);
            }
            const auto saves = Core::Saving::PlayerDataLogic::SavesWritten();
            const int64_t built = PiecesBuilt();
            const Core::Ore* oreBefore = Core::Player::Instance->CurrentOre().get();
            const long before = CountingHeap::Allocations();
            const long traced = CountingHeap::TraceMark();
            CountingHeap::Trace(true);
            Runtime().Tick();
            CountingHeap::Trace(false);
            const long made = CountingHeap::Allocations() - before;
            if (Core::Saving::PlayerDataLogic::SavesWritten() != saves) {
                ++watch.saveFrames;
                watch.allocatedBySaves += made;
                CountingHeap::DropTraceSince(traced);
                continue;
            }
            // An ore switch empties the pool and takes its first lump: counted all the same when asked for,
            // with the frame after it, where that lump gets its physics shapes.
            const bool switched = Core::Player::Instance->CurrentOre().get() != oreBefore;
            if (countOreSwitchFrames && (switched || switchFrame)) {
                switchFrame = switched;
                newShardFrame = false;
                ++watch.oreSwitchFrames;
                CountFrame(watch, frame, made, firstFrames);
                continue;
            }
            // A new shard gets its physics shapes at its first physics step, one frame after it was made.
            const bool poolGrew = PiecesBuilt() != built;
            if (poolGrew || newShardFrame) {
                newShardFrame = poolGrew;
                ++watch.poolGrowthFrames;
                CountingHeap::DropTraceSince(traced);
                continue;
            }
            CountFrame(watch, frame, made, firstFrames);
        }
        watch.firstFrames = firstFrames.str();
        return watch;
    }

    static void CountFrame(Watch& watch, int frame, long made, std::ostringstream& firstFrames) {
        if (made > 0) {
            if (++watch.framesThatAllocated <= 5) {
                firstFrames << " frame " << frame << ": " << made << ";";
            }
            watch.allocatedOutsideSaves += made;
        }
    }

    // When set, an ore switch's frame and the next are never left out as pool growth.
    bool countOreSwitchFrames = false;

    // Nearly every frame is watched, not only the quiet ones: at most one in `poolGrowthEvery` grew the pool.
    static void ExpectNoFrameAllocated(const Watch& watch, int poolGrowthEvery = 100) {
        EXPECT_EQ(watch.framesThatAllocated, 0)
            << watch.allocatedOutsideSaves << " allocations outside the auto-save;" << watch.firstFrames
            << " (run again with GRAVELMOOR_ALLOCATION_TRACE=FILE, then tools/allocation-sites.py FILE on "
               "this test program)";
        EXPECT_LT(watch.poolGrowthFrames, watch.frames / poolGrowthEvery);
        EXPECT_GE(watch.saveFrames, 2) << "the auto-save came round while watching";
        // The auto-save builds its record's text: a count of nothing there means nothing was counted.
        EXPECT_GT(watch.allocatedBySaves, 0) << "the counting operator new is not the one this program uses";
    }

    template <class Display>
    const std::string& TextOf() {
        auto* display = Scene().FindObjectOfType<Display>();
        EXPECT_NE(display, nullptr);
        static const std::string none;
        return display != nullptr && display->currentText.Get() != nullptr
                   ? display->currentText.Get()->Text()
                   : none;
    }
};

// The tests whose player taps: the UI input takes the queued fingers in each frame, as in the game.
class TappingFixture : public WarmFrameFixture {
  protected:
    void SetUp() override {
        WarmFrameFixture::SetUp();
        ui.emplace(Runtime());
    }
    void TearDown() override {
        ui.reset();
        WarmFrameFixture::TearDown();
    }

    // A finger down and up at a point of the screen, taken by the next frame.
    static void TapAt(Engine::Vector2 screen) {
        Engine::Input::QueuePointerDown(screen);
        Engine::Input::QueuePointerUp(screen);
    }
    static void TapAt(Engine::Widget& widget) { TapAt(Engine::UiQuery::ScreenCenter(widget)); }

    std::optional<Engine::UiInput> ui;
};

class WarmFrameAllocationTest : public WarmFrameFixture, public ::testing::WithParamInterface<Watched> {};

TEST_P(WarmFrameAllocationTest, NoFrameAllocatesButTheAutoSaveAndPoolGrowth) {
    StartPlayedGame(std::get<0>(GetParam()));
    if (const std::string& panel = std::get<1>(GetParam()); !panel.empty()) {
        CoveringPanelsLayout::OpenPanel(panel);
    }
    Runtime().RunFor(WarmSeconds);

    const auto* popups = Scene().FindObjectOfType<UI::CollectPopups>();
    ASSERT_NE(popups, nullptr);
    const int64_t popupsBefore = popups->Shown();
    const int64_t offersBefore = DoubleIncomeOffersShown();
    const std::string counterBefore = TextOf<DisplayCash>();
    const std::string adTimerBefore = TextOf<UI::DisplayAdBonus>();
    const std::string boostTimerBefore = TextOf<UI::DisplayOreGeneratorBonus>();

    const Watch watch = WatchFrames(WatchedSeconds);

    ExpectNoFrameAllocated(watch);
    // The watched frames did what a warm game does: paid shards, counted money and tons, ran the timers,
    // and the double-income offer came up with its countdown (once a minute).
    EXPECT_GT(popups->Shown(), popupsBefore + 10);
    EXPECT_GE(DoubleIncomeOffersShown(), offersBefore + 2);
    EXPECT_NE(TextOf<DisplayCash>(), counterBefore);
    EXPECT_NE(TextOf<UI::DisplayAdBonus>(), adTimerBefore);
    EXPECT_NE(TextOf<UI::DisplayOreGeneratorBonus>(), boostTimerBefore);
    const auto* rate = Scene().FindObjectOfType<UI::DisplayIncomeRate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->rateText.Get()->Text().empty());
}

// Reports achievements at their target from inside chosen frames, as the game's own counters do (the
// grant check of Journal::SetValue), so each grant, its pop-up and its sound run in a counted frame.
class GrantInFrames : public Engine::Component {
  public:
    struct Due {
        int frame;
        Achievements::Achievement* achievement;
    };
    std::vector<Due> due;

  protected:
    void Update() override {
        for (const Due& next : due) {
            if (next.frame == frame) {
                Achievements::Journal::SetValue(*next.achievement, next.achievement->neededValue, true, true);
            }
        }
        ++frame;
    }

  private:
    int frame = 0;
};

class GrantAllocationTest : public WarmFrameFixture, public ::testing::WithParamInterface<Watched> {};

// Three grants: two a moment apart (the second waits for the first's pop-up to leave), one later.
TEST_P(GrantAllocationTest, AchievementsGrantedInWarmFramesAllocateNothing) {
    StartPlayedGame(std::get<0>(GetParam()));
    if (const std::string& panel = std::get<1>(GetParam()); !panel.empty()) {
        CoveringPanelsLayout::OpenPanel(panel);
    }
    Runtime().RunFor(WarmSeconds);
    auto* granter = Scene().FindObjectOfType<Achievements::AchievementGranter>();
    ASSERT_NE(granter, nullptr);
    const Engine::AudioSource* sound = granter->audioSource.Get();
    ASSERT_NE(sound, nullptr);
    auto* grants = Scene().CreateObject("Grants")->AddComponent<GrantInFrames>();
    // Three that only purchases and settings move, taken back to the start (a late game has them all).
    struct Due {
        const char* title;
        int frame;
    };
    for (const Due due :
         {Due{"Ultra Fast cutters", 1000}, Due{"Like the Jaws", 1010}, Due{"Discovery", 6000}}) {
        Achievements::Achievement* achievement = Achievements::Journal::GetAchievement(due.title);
        ASSERT_NE(achievement, nullptr) << due.title;
        achievement->completed = false;
        achievement->value = 0;
        grants->due.push_back({due.frame, achievement});
    }
    Runtime().Tick();  // the new component joins the frame walk outside the count
    const int64_t completedBefore = AchievementsCompleted();
    const int soundsBefore = sound->PlayCount();

    const Watch watch = WatchFrames(WatchedSeconds);

    ExpectNoFrameAllocated(watch);
    EXPECT_EQ(AchievementsCompleted(), completedBefore + 3);
    EXPECT_EQ(sound->PlayCount(), soundsBefore + 3) << "every grant was announced, the waiting one too";
    EXPECT_EQ(granter->WaitingCount(), 0);
}

// Chests every 15 s, as the game ships: one comes, counts down and bursts, or is tapped open and its
// dialog answered; the next one is the same chest back.
class ChestAllocationTest : public TappingFixture, public ::testing::WithParamInterface<PlayedGame> {
  protected:
    void SetUp() override {
        TappingFixture::SetUp();
        Core::Consts::BonusChest = true;
        Core::Consts::ChestFrequencyInSecond = 15;
        Core::Consts::BonusChestTimeInSecond = 10;
    }

    // Once a second, as the auto-player looks: answers an open chest dialog with the plain reward, or
    // taps every other chest that comes.
    void TapEveryOtherChest(int frame) {
        if (frame % 50 != 0) {
            return;
        }
        if (auto* dialog = Scene().FindObjectOfType<ChestRewardDialog>()) {
            if (Engine::Button* simple = dialog->simpleRewardButton.Get()) {
                TapAt(Engine::UiQuery::ScreenCenter(*simple));
            }
            return;
        }
        auto& chests = *Scene().FindObjectOfType<BonusChestsController>();
        for (ChestScript* chest : chests.LiveChests()) {
            if (chest->Tappable() && chests.ChestsDropped() % 2 == 0) {
                TapAt(Engine::Camera2D::Main()->WorldToScreen(chest->Transform().Position()));
            }
        }
    }
};

TEST_P(ChestAllocationTest, ChestsComingBurstingAndOpenedAllocateNothing) {
    StartPlayedGame(GetParam());
    // Warmed the same way, so the first chest and the first dialog are built before watching.
    for (int frame = 0; frame < static_cast<int>(WarmSeconds / Runtime().FrameTime()); ++frame) {
        TapEveryOtherChest(frame);
        Runtime().Tick();
    }
    const auto& chests = *Scene().FindObjectOfType<BonusChestsController>();
    const int droppedBefore = chests.ChestsDropped();
    const int64_t openedBefore = OfferStats::Of(OfferKind::Chest).taken;
    const Engine::BigInteger moneyBefore = Core::Player::Instance->playerMoney;

    const Watch watch = WatchFrames(WatchedSeconds, [this](int frame) { TapEveryOtherChest(frame); });

    ExpectNoFrameAllocated(watch);
    const int dropped = chests.ChestsDropped() - droppedBefore;
    const int64_t opened = OfferStats::Of(OfferKind::Chest).taken - openedBefore;
    EXPECT_GE(dropped, 11) << "one chest every 15 s";
    EXPECT_GE(opened, 4) << "every other chest was tapped open and paid";
    EXPECT_LE(opened, dropped - 4) << "the others burst";
    EXPECT_GT(Core::Player::Instance->playerMoney, moneyBefore);
}

// Tooth purchases once a second: the wheel's teeth (count and length) and the collector teeth (count
// while the line has room, and height). A purchase rebuilds the teeth from those taken down before; a
// count reached for the first time needs new ones, so the warm-up buys the same teeth first and then
// goes back to the save's machine, as a new crusher does, before the watched frames buy them again.
class ToothPurchaseAllocationTest : public WarmFrameFixture,
                                    public ::testing::WithParamInterface<PlayedGame> {
  protected:
    static constexpr int FramesPerPurchase = 50;

    static void Buy(int purchase) {
        Core::Player& player = *Core::Player::Instance;
        switch (purchase % 4) {
            case 0:
                player.Wheel.UpgradeToothCount(true);
                break;
            case 1:
                player.Wheel.UpgradeToothSize();
                break;
            case 2:
                if (player.ProductionLine.ToothCount < Core::ProductionLine::MaxToothCount) {
                    player.ProductionLine.UpgradeToothCount();
                } else {
                    player.ProductionLine.UpgradeToothSize();
                }
                break;
            default:
                player.ProductionLine.UpgradeToothSize();
                break;
        }
    }
    static void BuyOnTheSecond(int frame) {
        if (frame % FramesPerPurchase == 0) {
            Buy(frame / FramesPerPurchase);
        }
    }

    int WheelBuilds() {
        int builds = 0;
        for (const auto* spawner : Scene().FindObjectsOfType<ToothSpawner>()) {
            builds += spawner->Builds();
        }
        return builds;
    }
};

TEST_P(ToothPurchaseAllocationTest, ToothPurchasesInAWarmGameAllocateNothing) {
    Core::Player& player = StartPlayedGame(GetParam());
    const Core::Wheel savedWheel = player.Wheel;
    const Core::ProductionLine savedLine = player.ProductionLine;
    const int watchedFrames = static_cast<int>(WatchedSeconds / Runtime().FrameTime());
    for (int frame = 0; frame < watchedFrames; ++frame) {
        BuyOnTheSecond(frame);
        Runtime().Tick();
    }
    // Back one change at a time: a count and a size changed in the same moment build the teeth twice at
    // once, and the second build finds too few teeth waiting (a new crusher does that; purchases never).
    player.Wheel.ToothCount = savedWheel.ToothCount;
    player.ProductionLine.ToothCount = savedLine.ToothCount;
    Runtime().RunFor(1);
    player.Wheel = savedWheel;
    player.ProductionLine = savedLine;
    Runtime().RunFor(WarmSeconds);
    const auto& line = *Scene().FindObjectOfType<ProductionLine>();
    const int wheelBuildsBefore = WheelBuilds();
    const int lineBuildsBefore = line.Builds();
    const int wheelTeethBefore = player.Wheel.ToothCount;

    const Watch watch = WatchFrames(WatchedSeconds, [](int frame) { BuyOnTheSecond(frame); });

    ExpectNoFrameAllocated(watch);
    const int purchases = watchedFrames / FramesPerPurchase;
    EXPECT_EQ(player.Wheel.ToothCount, wheelTeethBefore + purchases / 4);
    // Both wheels rebuilt for every wheel purchase, the line for every line purchase.
    EXPECT_GE(WheelBuilds() - wheelBuildsBefore, 2 * (purchases / 2));
    EXPECT_GE(line.Builds() - lineBuildsBefore, purchases / 2);
    for (const auto* spawner : Scene().FindObjectsOfType<ToothSpawner>()) {
        EXPECT_EQ(spawner->toothSetup, player.Wheel.ToothCount);
        EXPECT_FLOAT_EQ(spawner->toothSize, player.Wheel.ToothSize);
    }
    EXPECT_EQ(static_cast<int>(line.collectorTooths.size()), player.ProductionLine.ToothCount);
}

class VideoAllocationTest : public WarmFrameFixture, public ::testing::WithParamInterface<PlayedGame> {};

// Rewarded videos watched to their end in a warm game, one whenever one is ready: each one's end asks the
// ad network for the next, which loads a second later, and none of that allocates. The tap that starts
// a video comes between frames, as in the other cases; its end, the request and the load fall in them.
TEST_P(VideoAllocationTest, VideosPlayedToTheEndAndTheNextOnesRequestedAllocateNothing) {
    StartPlayedGame(GetParam());
    ASSERT_NE(AdService::Instance, nullptr);
    Sdk::RewardedVideo& video = *AdService::Instance->RewardedAd();
    video.SetPresentation(Sdk::RewardedVideo::Presentation::Countdown);
    video.SetVideoSeconds(2);
    int shown = 0;
    const auto showWhenReady = [&video, &shown](int) {
        if (video.IsLoaded()) {
            video.Show();
            ++shown;
        }
    };
    for (int frame = 0; frame < static_cast<int>(WarmSeconds / Runtime().FrameTime()); ++frame) {
        showWhenReady(frame);
        Runtime().Tick();
    }
    ASSERT_GT(shown, 0) << "a video was ready while warming up";
    shown = 0;
    const int requestsBefore = video.LoadRequestCount();

    const Watch watch = WatchFrames(WatchedSeconds, showWhenReady);

    ExpectNoFrameAllocated(watch);
    // About one video every three seconds: two playing, one loading.
    EXPECT_GE(shown, 40);
    EXPECT_GE(video.LoadRequestCount() - requestsBefore, shown - 1) << "every video's end asked for the next";
    EXPECT_EQ(video.LastAdUnitId(), AdService::kRewardedAdUnitId);
    EXPECT_EQ(video.LastRequest().TestDevices(),
              (std::vector<std::string>{AdService::kTestDeviceLower, AdService::kTestDeviceUpper}));
}

// A player shopping in the upgrade area: taps on the tabs and on every buy button that is shown, one a
// second, through the real pointer route, so each purchase (its price, its redraw, its sound) runs
// inside a counted frame. Every so often the money falls short for one tap and the purchase is refused.
class PanelPurchaseAllocationTest : public TappingFixture, public ::testing::WithParamInterface<PlayedGame> {
  protected:
    static constexpr int FramesPerTap = 50;
    static constexpr int TapsPerRefusal = 7;

    // The upgrade area's tabs and the buy buttons of each page, as a player meets them.
    struct Page {
        const char* tab;
        std::vector<const char*> buttons;
    };
    const std::vector<Page> Pages{
        {"Upgrades/WheelsTab",
         {"WheelsUpgrades/WheelSpeed", "WheelsUpgrades/WheelTeeth", "WheelsUpgrades/ToothSize",
          "TurboUpgrades/TurboPower", "TurboUpgrades/TurboRecharge", "TurboUpgrades/TurboTime"}},
        {"Upgrades/LineTab",
         {"LineUpgrades/LineSpeed", "LineUpgrades/LineTeeth", "LineUpgrades/LineToothSize",
          "LineUpgrades/LineValue"}},
        {"Upgrades/ProductionTab",
         {"ProductionUpgrades/GeneratorSpeed", "ProductionUpgrades/GeneratorCount",
          "ProductionUpgrades/GeneratorGravity", "PressUpgrades/PressTime", "PressUpgrades/PressRegen",
          "PressUpgrades/PressSpeed"}}};

    void SetUp() override {
        TappingFixture::SetUp();
        for (const Page& page : Pages) {
            taps.push_back(page.tab);
            taps.insert(taps.end(), page.buttons.begin(), page.buttons.end());
        }
    }

    // Between frames: the finger goes down and up on the next widget of the round (a button its page
    // does not show is passed over), to be taken in the coming frame. The purchase a tap made is
    // credited after its frame.
    void TapOnTheSecond(int frame) {
        CreditLastTap();
        if (frame % FramesPerTap != 0) {
            return;
        }
        for (size_t tried = 0; tried < taps.size(); ++tried) {
            const char* path = taps[next++ % taps.size()];
            Engine::Button* widget = Engine::UiQuery::Find<Engine::Button>(path);
            if (widget == nullptr || !Engine::UiQuery::CanPress(*widget)) {
                continue;
            }
            ++tapCount;
            refusing = tapCount % TapsPerRefusal == 0;
            if (refusing) {
                std::swap(Core::Player::Instance->playerMoney, keptMoney);
            }
            lastTap = path;
            ++tapped[path];
            purchasesBeforeTap = UI::UpgradePanelSupport::Purchases();
            TapAt(*widget);
            return;
        }
    }
    void CreditLastTap() {
        if (lastTap == nullptr) {
            return;
        }
        if (UI::UpgradePanelSupport::Purchases() > purchasesBeforeTap) {
            ++bought[lastTap];
        }
        if (refusing) {
            std::swap(Core::Player::Instance->playerMoney, keptMoney);
            ++refused;
        }
        lastTap = nullptr;
        refusing = false;
    }

    std::vector<const char*> taps;
    size_t next = 0;
    int tapCount = 0;
    const char* lastTap = nullptr;
    int purchasesBeforeTap = 0;
    bool refusing = false;
    int refused = 0;
    // The player's money while a tap finds too little; nothing at all buys nothing.
    Engine::BigInteger keptMoney;
    std::map<std::string, int> bought;
    std::map<std::string, int> tapped;
};

TEST_P(PanelPurchaseAllocationTest, PurchasesTappedOnTheUpgradePanelsAllocateNothing) {
    Core::Player& player = StartPlayedGame(GetParam());
    // Rich enough for every price of the watched minutes, so each tap but the refused ones buys.
    player.playerMoney = Engine::BigInteger::Power(10, 90);
    const int warmFrames = static_cast<int>(WarmSeconds / Runtime().FrameTime());
    for (int frame = 0; frame < warmFrames; ++frame) {
        TapOnTheSecond(frame);
        Runtime().Tick();
    }
    CreditLastTap();
    bought.clear();
    tapped.clear();
    refused = 0;
    const int wheelTeethBefore = player.Wheel.ToothCount;
    const int purchasesBefore = UI::UpgradePanelSupport::Purchases();
    const bool collectorsToBuy = player.ProductionLine.ToothCount < UI::LineBonusPanel::MaxCollectorTeeth;

    const Watch watch = WatchFrames(WatchedSeconds, [this](int frame) { TapOnTheSecond(frame); });
    CreditLastTap();

    // More lumps at once and stronger gravity bought while watching: new peaks of shards come oftener.
    ExpectNoFrameAllocated(watch, 50);
    // Every buy button the pages showed was bought from, the rows behind their requirement too once the
    // game has them; a refused tap bought nothing.
    size_t buttonsTapped = 0;
    for (const Page& page : Pages) {
        for (const char* path : page.buttons) {
            if (tapped.count(path) != 0) {
                ++buttonsTapped;
                EXPECT_GT(bought[path], 0) << path;
            }
        }
    }
    // A full line of collectors takes no taps ("Max").
    const size_t collectorsSold = collectorsToBuy ? 1 : 0;
    EXPECT_EQ(buttonsTapped,
              9u + collectorsSold + (player.TurboAvailable() ? 3 : 0) + (player.PressAvailable() ? 3 : 0));
    EXPECT_GE(refused, 10);
    EXPECT_GE(UI::UpgradePanelSupport::Purchases() - purchasesBefore, 100);
    EXPECT_GT(player.Wheel.ToothCount, wheelTeethBefore);
}

class OreScreenAllocationTest : public TappingFixture, public ::testing::WithParamInterface<PlayedGame> {};

// The ore screen's slots are laid out and take a first look at the game with the scene, and one routine
// of the grid looks for them all while the screen is shown, so the frame of the player's first tap on
// the ores button builds no slot and starts no routine a slot (it made about 4 000 allocations when it
// laid them out, and 80 with a routine a slot). The rest of that first frame found its room made ahead
// too: the panel's close button connected and the grid's cells and routine given room with the scene,
// the pointer route's and the frame walk's lists made long enough. What it may still take is a block
// for the grid's routine when more routines are alive at once than ever before (as the shard pool
// grows to the most shards in play).
TEST_P(OreScreenAllocationTest, TheFirstLookAtTheOresBuildsNoSlot) {
    Core::Player& player = StartPlayedGame(GetParam());
    Runtime().RunFor(WarmSeconds);
    ASSERT_NE(UI::NavigationPanel::Instance, nullptr);
    const auto* screen =
        UI::NavigationPanel::Instance->OrePanel.Get()->GameObject().GetComponentInChildren<OreSlot>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->GameObject().ActiveInHierarchy()) << "the ore screen has not been opened yet";
    EXPECT_TRUE(screen->SlotsBuilt());
    const Engine::SceneObject& grid = screen->gridLayout.Get()->GameObject();
    EXPECT_EQ(grid.ChildCount(), static_cast<int>(player.AllAvailableOres.size()));
    Engine::Button* oresButton = Engine::UiQuery::Find<Engine::Button>("OresToggle");
    ASSERT_NE(oresButton, nullptr);
    // The machine stands still for that frame, so no new peak of shards comes into the count.
    Engine::Time::SetTimeScale(0);
    TapAt(*oresButton);

    CountingHeap::OpenTraceFile();
    const long before = CountingHeap::Allocations();
    const std::size_t blocksBefore = Engine::RecycledBlocks::BlocksMade();
    CountingHeap::Trace(true);
    Runtime().Tick();
    CountingHeap::Trace(false);
    const long made = CountingHeap::Allocations() - before;
    const auto newBlocks = static_cast<long>(Engine::RecycledBlocks::BlocksMade() - blocksBefore);
    Engine::Time::SetTimeScale(1);

    ASSERT_TRUE(screen->GameObject().ActiveInHierarchy()) << "the tap opened the ore screen";
    EXPECT_EQ(grid.ChildCount(), static_cast<int>(player.AllAvailableOres.size())) << "no slot was added";
    EXPECT_EQ(made, newBlocks) << "allocations besides a new block for a routine";
    EXPECT_LE(newBlocks, 1);
    // Every slot shows its ore from the first frame.
    for (int i = 0; i < grid.ChildCount(); ++i) {
        const auto* slot = grid.Child(i)->GetComponent<OreSlotSetUp>();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->name.Get()->Text(), slot->currentOre->name);
    }
}

// Taps on the ore screen's slots.
class OreScreenTappingFixture : public TappingFixture {
  protected:
    OreSlotSetUp* SlotOf(const Core::Ore& ore) {
        auto* panel = UI::NavigationPanel::Instance->OrePanel.Get();
        for (OreSlotSetUp* slot : panel->GameObject().GetComponentsInChildren<OreSlotSetUp>(true)) {
            if (slot->currentOre.get() == &ore) {
                return slot;
            }
        }
        return nullptr;
    }

    // Scrolls the ore list until the slot can be touched, as a player's finger would before the tap.
    static bool ScrollTo(OreSlotSetUp& slot) {
        Engine::Button& button = *slot.slotButton.Get();
        auto* list = slot.GameObject().GetComponentInParent<Engine::ScrollView>();
        for (int step = 0; step <= 100 && !Engine::UiQuery::CanPress(button); ++step) {
            if (list == nullptr) {
                return false;
            }
            list->SetScrollPosition(static_cast<float>(step) / 100.0f);
        }
        return Engine::UiQuery::CanPress(button);
    }

    // A tap on the ore's slot, taken by the next frame; false when it cannot be touched.
    bool TapSlotOf(const Core::Ore& ore) {
        OreSlotSetUp* slot = SlotOf(ore);
        if (slot == nullptr || !ScrollTo(*slot)) {
            return false;
        }
        TapAt(*slot->slotButton.Get());
        return true;
    }

    // Whether every tap of the case found its widget to touch.
    bool everyTapLanded = true;
};

// A new ore built as a player builds it, one tap a second inside counted frames: the new ore's slot on
// the open ore screen (the list scrolled to it between frames), "New crusher!" on the question, and the
// screen's close button. The warm-up opens the screen, asks the same question and cancels it, and leaves
// the screen open (its first opening has a case of its own).
class NewOreAllocationTest : public OreScreenTappingFixture,
                             public ::testing::WithParamInterface<PlayedGame> {
  protected:
    static constexpr int FramesPerTap = 50;

    enum class Step { OpenScreen, TouchSlot, Cancel, Accept, CloseScreen };

    // Between frames: the tap of `steps` that this frame starts, if any; false when its widget was not
    // there to be touched.
    bool TapInSequence(int frame, const Core::Ore& ore, const std::vector<Step>& steps) {
        const auto index = static_cast<size_t>(frame / FramesPerTap);
        if (frame % FramesPerTap != 0 || index >= steps.size()) {
            return true;
        }
        UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
        switch (steps[index]) {
            case Step::OpenScreen:
                TapAt(*Engine::UiQuery::Find<Engine::Button>("OresToggle"));
                return true;
            case Step::TouchSlot:
                return TapSlotOf(ore);
            case Step::Cancel:
            case Step::Accept:
                if (dialog == nullptr || !dialog->DialogVisible()) {
                    return false;
                }
                ++questions;
                TapAt(steps[index] == Step::Accept ? *dialog->acceptButton.Get()
                                                   : *dialog->cancelButton.Get());
                return true;
            case Step::CloseScreen:
                if (Engine::Button* close = Engine::UiQuery::Find<Engine::Button>("OrePanel/CloseButton");
                    close != nullptr && Engine::UiQuery::CanPress(*close)) {
                    TapAt(*close);
                }
                return true;
        }
        return false;
    }

    int questions = 0;
};

TEST_P(NewOreAllocationTest, ANewOreTappedOnTheOreScreenAllocatesNothing) {
    Core::Player& player = StartPlayedGame(GetParam());
    const int next = player.OreRank(player.LastUnlockedOre.get()) + 1;
    ASSERT_LT(next, static_cast<int>(player.AllAvailableOres.size())) << "the played game has an ore ahead";
    const std::shared_ptr<const Core::Ore> ore = player.AllAvailableOres[static_cast<size_t>(next)];
    // Reached by the level: the question is what this case is about, not the wait for it.
    player.Level = std::max(player.Level, Core::OreProgress::RequiredLevel(*ore));
    const int warmFrames = static_cast<int>(WarmSeconds / Runtime().FrameTime());
    for (int frame = 0; frame < warmFrames; ++frame) {
        everyTapLanded =
            TapInSequence(frame, *ore, {Step::OpenScreen, Step::TouchSlot, Step::Cancel}) && everyTapLanded;
        Runtime().Tick();
    }
    ASSERT_TRUE(everyTapLanded);
    ASSERT_EQ(questions, 1);
    ASSERT_NE(player.LastUnlockedOre, ore) << "the warm-up's question was cancelled";
    const auto* popups = Scene().FindObjectOfType<UI::CollectPopups>();
    ASSERT_NE(popups, nullptr);

    countOreSwitchFrames = true;
    const Watch watch = WatchFrames(WatchedSeconds, [&](int frame) {
        everyTapLanded =
            TapInSequence(frame, *ore, {Step::TouchSlot, Step::Accept, Step::CloseScreen}) && everyTapLanded;
    });
    const int64_t popupsAfterTheBuild = popups->Shown();

    // The new crusher's first minutes bring new peaks of shards in play.
    ExpectNoFrameAllocated(watch, 50);
    EXPECT_TRUE(everyTapLanded);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(watch.oreSwitchFrames, 2) << "the new crusher's frame and the next were counted";
    EXPECT_EQ(player.LastUnlockedOre, ore);
    EXPECT_EQ(player.CurrentOre(), ore);
    EXPECT_FALSE(UI::NavigationPanel::Instance->OrePanel.Get()->GameObject().ActiveInHierarchy());
    Runtime().RunFor(30);
    EXPECT_GT(popups->Shown(), popupsAfterTheBuild) << "the new crusher pays shards";
}

// The crusher switched to the ore built before the one crushed, as a player switches it: a tap on that
// ore's slot on the open ore screen, and half a minute later a tap on the slot of the ore crushed before,
// back and forth. Each switch empties the pool and fills it again from the other ore's templates, and the
// frame of each tap and the one after it count even though the pool changes size. The warm-up makes the
// same round trip once and leaves the screen open (its first opening has a case of its own).
class OreSwitchAllocationTest : public OreScreenTappingFixture,
                                public ::testing::WithParamInterface<PlayedGame> {
  protected:
    static constexpr int FramesPerSwitch = 1500;

    // Between frames: at each switch's frame, first the pieces in play are checked, then the other ore's
    // slot is tapped.
    void SwitchOnTime(int frame, const Core::Ore& crushed, const Core::Ore& earlier) {
        if (frame % FramesPerSwitch != 0) {
            return;
        }
        ExpectEveryPieceInPlayOf(*Core::Player::Instance->CurrentOre());
        const Core::Ore& next = Core::Player::Instance->CurrentOre().get() == &crushed ? earlier : crushed;
        everyTapLanded = TapSlotOf(next) && everyTapLanded;
        ++switches;
    }

    // The old ore is gone from the game: every lump and shard in play is one of the pool's, and has the
    // ore's look (and a small shard its pay).
    void ExpectEveryPieceInPlayOf(const Core::Ore& ore) {
        int inPlay = 0;
        for (const auto size : {ObjectPool::OreSize::BIG_ORE, ObjectPool::OreSize::MEDIUM_ORE,
                                ObjectPool::OreSize::SMALL_ORE}) {
            for (const auto& handle : Pool().Objects(size)) {
                Engine::SceneObject* piece = handle.Get();
                ASSERT_NE(piece, nullptr);
                EXPECT_FALSE(piece->IsDestroyed());
                EXPECT_EQ(piece->GetComponent<Engine::SpriteRenderer>()->Sprite(),
                          OreTemplateFactory::SpriteOf(ore, size));
                if (const auto* debris = piece->GetComponent<OreDebris>()) {
                    EXPECT_EQ(debris->currentOre.get(), &ore);
                }
                inPlay += piece->ActiveInHierarchy() ? 1 : 0;
            }
        }
        EXPECT_EQ(static_cast<int>(Scene().FindObjectsWithTag("Ore").size()), inPlay)
            << "an ore piece in play that the pool does not hold";
        EXPECT_GT(inPlay, 0);
    }

    int switches = 0;
};

TEST_P(OreSwitchAllocationTest, SwitchingToAnOreBuiltBeforeAndBackAllocatesNothing) {
    Core::Player& player = StartPlayedGame(GetParam());
    const std::shared_ptr<const Core::Ore> crushed = player.CurrentOre();
    const int rank = player.OreRank(crushed.get());
    ASSERT_GT(rank, 0) << "the played game has an ore built before the one it crushes";
    const std::shared_ptr<const Core::Ore> earlier = player.AllAvailableOres[static_cast<size_t>(rank - 1)];
    // The played games were played by the tons; with levels on, the level of the ore crushed is reached.
    player.Level = std::max(player.Level, Core::OreProgress::RequiredLevel(*crushed));
    TapAt(*Engine::UiQuery::Find<Engine::Button>("OresToggle"));
    Runtime().RunFor(10);
    for (int frame = 0; frame < 2 * FramesPerSwitch; ++frame) {
        SwitchOnTime(frame, *crushed, *earlier);
        Runtime().Tick();
    }
    ASSERT_TRUE(everyTapLanded);
    ASSERT_EQ(player.CurrentOre(), crushed) << "the warm-up went to the earlier ore and back";
    switches = 0;
    const auto* popups = Scene().FindObjectOfType<UI::CollectPopups>();
    ASSERT_NE(popups, nullptr);
    const int64_t paidBefore = OreDebris::PaidCount();

    countOreSwitchFrames = true;
    const Watch watch =
        WatchFrames(WatchedSeconds, [&](int frame) { SwitchOnTime(frame, *crushed, *earlier); });

    ExpectNoFrameAllocated(watch);
    EXPECT_TRUE(everyTapLanded);
    const int expectedSwitches = static_cast<int>(WatchedSeconds / Runtime().FrameTime()) / FramesPerSwitch;
    EXPECT_EQ(switches, expectedSwitches);
    EXPECT_EQ(watch.oreSwitchFrames, 2 * expectedSwitches) << "every tap switched the ore in its frame";
    EXPECT_EQ(player.CurrentOre(), crushed);
    ExpectEveryPieceInPlayOf(*crushed);
    EXPECT_GT(OreDebris::PaidCount(), paidBefore + 10) << "both ores' shards were paid meanwhile";
}

using SignalSoundAllocationTest = WarmFrameFixture;

// Any signal sound may be heard first inside a frame (a refused purchase's has the longest name): from
// the scene's start the speaker has room for every name in each of the one-shots it remembers.
TEST_F(SignalSoundAllocationTest, EverySignalSoundPlaysWithoutAllocatingFromTheStart) {
    StartMainScene();
    ASSERT_NE(Engine::Camera2D::Main(), nullptr);
    auto* speaker = Engine::Camera2D::Main()->GameObject().GetComponent<Engine::AudioSource>();
    ASSERT_NE(speaker, nullptr);
    const int shotsBefore = speaker->OneShotCount();

    const long before = CountingHeap::Allocations();
    for (int round = 0; round < Engine::AudioSource::RememberedOneShots; ++round) {
        for (int sound = 0; sound < static_cast<int>(UI::GameSound::Count); ++sound) {
            speaker->PlayOneShot(UI::GameSounds::ClipOf(static_cast<UI::GameSound>(sound)));
        }
    }
    EXPECT_EQ(CountingHeap::Allocations() - before, 0);
    EXPECT_EQ(speaker->OneShotCount() - shotsBefore,
              Engine::AudioSource::RememberedOneShots * static_cast<int>(UI::GameSound::Count));
}

// The auto-player as the headless runner plays it: once a simulated second it buys the cheapest upgrade,
// claims a full level, builds the next ore, answers dialogs, takes offers and taps chests; its taps land
// in the frame after. Chests come as the game ships them.
class AutoPlayerAllocationTest : public TappingFixture, public ::testing::WithParamInterface<PlayedGame> {
  protected:
    static constexpr int FramesPerDecision = 50;

    void SetUp() override {
        TappingFixture::SetUp();
        Core::Consts::BonusChest = true;
    }

    // Between frames, outside the count, as the headless runner does.
    void DecideOnTheSecond(int frame) {
        if (frame % FramesPerDecision == FramesPerDecision - 1) {
            autoPlayer.Step();
        }
    }

    static int64_t OffersTaken() {
        int64_t taken = 0;
        for (const OfferKind kind :
             {OfferKind::DoubleIncome, OfferKind::BonusMoney, OfferKind::SpeedUp, OfferKind::Chest}) {
            taken += OfferStats::Of(kind).taken;
        }
        return taken;
    }

    AutoPlayer autoPlayer;
};

TEST_P(AutoPlayerAllocationTest, TheAutoPlayersTapsInAWarmGameAllocateNothing) {
    Core::Player& player = StartPlayedGame(GetParam());
    // The ore screen's first opening may take a recycled block for its grid's routine (once a game): opened
    // once while warming, as a player looking at the ores would.
    ASSERT_TRUE(CoveringPanelsLayout::OpenPanel("ores"));
    Runtime().RunFor(1);
    UI::NavigationPanel::Instance->OrePanel.Get()->GameObject().GetComponent<UI::CoveringPanel>()->Close();
    for (int frame = 0; frame < static_cast<int>(WarmSeconds / Runtime().FrameTime()); ++frame) {
        DecideOnTheSecond(frame);
        Runtime().Tick();
    }
    const std::int64_t purchasesBefore = autoPlayer.Purchases();
    const int wheelTeethBefore = player.Wheel.ToothCount;
    const int64_t offersTakenBefore = OffersTaken();

    const Watch watch = WatchFrames(WatchedSeconds, [this](int frame) { DecideOnTheSecond(frame); });

    // More lumps at once and stronger gravity bought while watching: new peaks of shards come oftener.
    ExpectNoFrameAllocated(watch, 50);
    // The watched frames held the taps this case is about: purchases (new wheel-teeth counts among them)
    // and offers taken.
    EXPECT_GE(autoPlayer.Purchases(), purchasesBefore + 20);
    EXPECT_GT(player.Wheel.ToothCount, wheelTeethBefore);
    EXPECT_GT(OffersTaken(), offersTakenBefore);
}

INSTANTIATE_TEST_SUITE_P(Stages, PanelPurchaseAllocationTest, ::testing::ValuesIn(PlayedGames),
                         NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, NewOreAllocationTest, ::testing::ValuesIn(PlayedGames), NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, OreSwitchAllocationTest, ::testing::ValuesIn(PlayedGames), NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, OreScreenAllocationTest, ::testing::ValuesIn(PlayedGames), NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, AutoPlayerAllocationTest, ::testing::ValuesIn(PlayedGames),
                         NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, VideoAllocationTest, ::testing::ValuesIn(PlayedGames), NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, ToothPurchaseAllocationTest, ::testing::ValuesIn(PlayedGames),
                         NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, ChestAllocationTest, ::testing::ValuesIn(PlayedGames), NameOfPlayedGame);

INSTANTIATE_TEST_SUITE_P(Stages, GrantAllocationTest,
                         ::testing::Combine(::testing::ValuesIn(PlayedGames),
                                            ::testing::Values("", "achievements")),
                         [](const ::testing::TestParamInfo<Watched>& info) {
                             const std::string& panel = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (panel.empty() ? "" : "_" + panel);
                         });

INSTANTIATE_TEST_SUITE_P(Stages, WarmFrameAllocationTest,
                         ::testing::Combine(::testing::ValuesIn(PlayedGames),
                                            ::testing::Values("", "ores", "wheels", "achievements",
                                                              "statistics", "settings")),
                         [](const ::testing::TestParamInfo<Watched>& info) {
                             const std::string& panel = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (panel.empty() ? "" : "_" + panel);
                         });

}  // namespace
}  // namespace Stonvik::Testing
