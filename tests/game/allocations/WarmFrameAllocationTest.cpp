#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/platform/FileText.h"
#include "game/achievements/Journal.h"
#include "game/core/Consts.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/rewards/OfferStats.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/simulation/TurboController.h"
#include "game/transfer/SaveTransfer.h"
#include "game/ui/CollectPopups.h"
#include "game/ui/DisplayAdBonus.h"
#include "game/ui/DisplayCash.h"
#include "game/ui/DisplayIncomeRate.h"
#include "game/ui/DisplayOreGeneratorBonus.h"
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

// The covering panel left open while watching ("" for the machine's own view): each polls its figures.
using Watched = std::tuple<PlayedGame, std::string>;

constexpr float WarmSeconds = 90;
// Three auto-saves come round while watching.
constexpr float WatchedSeconds = 180;

class WarmFrameAllocationTest : public MainSceneFixture, public ::testing::WithParamInterface<Watched> {
  protected:
    void ImportPlayedGame() {
        const auto text =
            Engine::FileText::Read(std::filesystem::path(GRAVELMOOR_SOURCE_DIR) / "tests/game/allocations" /
                                   std::get<0>(GetParam()).exportFile);
        ASSERT_TRUE(text.has_value());
        const auto checked = Transfer::SaveTransfer::ReadImport(*text);
        ASSERT_TRUE(checked.game.has_value()) << checked.refusal;
        ASSERT_TRUE(Transfer::SaveTransfer::ReplaceStoredGame(*checked.game).done);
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

    // What a frame may build once and then keep: a shard object when more are in play than ever before
    // (the pool only grows to the most in use at once), the double-income offer's countdown when that
    // offer comes up (a routine of its own, once a minute or so), and an achievement's popup.
    int64_t PooledShards() {
        return Pool().Count(ObjectPool::OreSize::BIG_ORE) + Pool().Count(ObjectPool::OreSize::MEDIUM_ORE) +
               Pool().Count(ObjectPool::OreSize::SMALL_ORE);
    }
    static int64_t DoubleIncomeOffersShown() { return OfferStats::Of(OfferKind::DoubleIncome).shown; }
    // An achievement granted (once each in a game): its popup, its sound and its place in the queue.
    static int64_t AchievementsCompleted() {
        return std::count_if(Achievements::Journal::achievementMaster.begin(),
                             Achievements::Journal::achievementMaster.end(),
                             [](const auto& achievement) { return achievement.completed; });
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

TEST_P(WarmFrameAllocationTest, NoFrameAllocatesButTheAutoSaveAndRareBuilds) {
    Core::Consts::LvlProgression = true;
    ImportPlayedGame();
    Core::Player& player = StartMainScene();
    Runtime().SetFrameTime(static_cast<float>(Engine::Time::FixedDeltaTime()));
    StartEveryBonus(player);
    if (const std::string& panel = std::get<1>(GetParam()); !panel.empty()) {
        CoveringPanelsLayout::OpenPanel(panel);
    }
    Runtime().RunFor(WarmSeconds);

    const auto* popups = Scene().FindObjectOfType<UI::CollectPopups>();
    ASSERT_NE(popups, nullptr);
    const int64_t popupsBefore = popups->Shown();
    const std::string counterBefore = TextOf<DisplayCash>();
    const std::string adTimerBefore = TextOf<UI::DisplayAdBonus>();
    const std::string boostTimerBefore = TextOf<UI::DisplayOreGeneratorBonus>();

    const int frames = static_cast<int>(WatchedSeconds / Runtime().FrameTime());
    CountingHeap::OpenTraceFile();
    int framesThatAllocated = 0;
    long allocatedOutsideSaves = 0;
    int saveFrames = 0;
    long allocatedBySaves = 0;
    int buildingFrames = 0;
    bool newShardFrame = false;
    std::ostringstream firstFrames;
    for (int frame = 0; frame < frames; ++frame) {
        const auto saves = Core::Saving::PlayerDataLogic::SavesWritten();
        const int64_t pooled = PooledShards();
        const int64_t offers = DoubleIncomeOffersShown();
        const int64_t achieved = AchievementsCompleted();
        const long before = CountingHeap::Allocations();
        CountingHeap::Trace(true);
        Runtime().Tick();
        CountingHeap::Trace(false);
        const long made = CountingHeap::Allocations() - before;
        if (Core::Saving::PlayerDataLogic::SavesWritten() != saves) {
            ++saveFrames;
            allocatedBySaves += made;
            continue;
        }
        // A new shard gets its physics shapes at its first physics step, one frame after it was made.
        const bool building = PooledShards() != pooled || DoubleIncomeOffersShown() != offers ||
                              AchievementsCompleted() != achieved;
        if (building || newShardFrame) {
            newShardFrame = PooledShards() != pooled;
            ++buildingFrames;
            continue;
        }
        if (made > 0) {
            if (++framesThatAllocated <= 5) {
                firstFrames << " frame " << frame << ": " << made << ";";
            }
            allocatedOutsideSaves += made;
        }
    }

    EXPECT_EQ(framesThatAllocated, 0)
        << allocatedOutsideSaves << " allocations outside the auto-save;" << firstFrames.str()
        << " (run again with GRAVELMOOR_ALLOCATION_TRACE=FILE, then tools/allocation-sites.py FILE on this "
           "test program)";
    // The watched frames did what a warm game does: paid shards, counted money and tons, ran the timers.
    EXPECT_GT(popups->Shown(), popupsBefore + 10);
    EXPECT_NE(TextOf<DisplayCash>(), counterBefore);
    EXPECT_NE(TextOf<UI::DisplayAdBonus>(), adTimerBefore);
    EXPECT_NE(TextOf<UI::DisplayOreGeneratorBonus>(), boostTimerBefore);
    const auto* rate = Scene().FindObjectOfType<UI::DisplayIncomeRate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->rateText.Get()->Text().empty());
    // Nearly every frame is watched, not only the quiet ones.
    EXPECT_LT(buildingFrames, frames / 100);
    EXPECT_GE(saveFrames, 2) << "the auto-save came round while watching";
    // The auto-save builds its record's text: a count of nothing there means nothing was counted at all.
    EXPECT_GT(allocatedBySaves, 0) << "the counting operator new is not the one this program uses";
}

INSTANTIATE_TEST_SUITE_P(Stages, WarmFrameAllocationTest,
                         ::testing::Combine(::testing::Values(PlayedGame{"Early", "played-300-seconds.txt"},
                                                              PlayedGame{"Mid", "played-1800-seconds.txt"},
                                                              PlayedGame{"Late", "played-9000-seconds.txt"}),
                                            ::testing::Values("", "ores", "wheels", "achievements",
                                                              "statistics", "settings")),
                         [](const ::testing::TestParamInfo<Watched>& info) {
                             const std::string& panel = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (panel.empty() ? "" : "_" + panel);
                         });

}  // namespace
}  // namespace Stonvik::Testing
