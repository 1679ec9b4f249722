#include "app/HeadlessRun.h"

#include "app/BalanceTimeline.h"
#include "app/GameSession.h"
#include "app/PhysicsTrace.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiInput.h"
#include "game/config/LoadingScreenController.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/core/saving/StatisticsSaveData.h"
#include "game/rewards/OfferStats.h"
#include "game/scenes/AutoPlayer.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

namespace {

nlohmann::ordered_json Levels(const Core::UpgradeLevels& levels) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : levels) {
        out[key] = value;
    }
    return out;
}

nlohmann::ordered_json OfferCounts(OfferKind kind, bool enabled) {
    const OfferStats::Counts counts = OfferStats::Of(kind);
    return {{"enabled", enabled}, {"shown", counts.shown}, {"taken", counts.taken}};
}

// What the timed extras showed and what was taken, and the money their rewards paid out.
nlohmann::ordered_json OffersSummary() {
    nlohmann::ordered_json out;
    out["doubleIncome"] = OfferCounts(OfferKind::DoubleIncome, Core::Consts::DoubleIncome);
    out["bonusMoney"] = OfferCounts(OfferKind::BonusMoney, Core::Consts::BonusMoney);
    out["speedUp"] = OfferCounts(OfferKind::SpeedUp, Core::Consts::BonusSpeedUp);
    out["chests"] = OfferCounts(OfferKind::Chest, Core::Consts::BonusChest);
    out["ratingPrompts"] = OfferCounts(OfferKind::RatingPrompt, true);
    out["rewardMoney"] = OfferStats::MoneyGranted().ToString();
    return out;
}

std::string OreName(const std::shared_ptr<const Core::Ore>& ore) {
    return ore ? ore->name : std::string();
}

// Which tuning the run played with: where its document came from and whether levels gate the ores.
void AddTuning(nlohmann::ordered_json& out) {
    out["tuningSource"] =
        std::string(Config::TuningSourceName(Config::LoadingScreenController::AppliedSource()));
    out["levelMode"] = Core::Consts::LvlProgression;
}

// When the autoplay built an ore, and at which level: the pace of the game's progression.
void NoteOreBuilt(nlohmann::ordered_json& oresBuiltAt, float simulatedSeconds) {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    oresBuiltAt.push_back(
        {{"ore", OreName(player->LastUnlockedOre)}, {"second", simulatedSeconds}, {"level", player->Level}});
}

}  // namespace

std::string HeadlessRun::Run(const Options& options) {
    auto wallStart = std::chrono::steady_clock::now();
    // The progress lines are what a reporting run shows; the log still goes to its file.
    if (options.reportEvery > 0) {
        Engine::Log::SetEchoToStderr(false);
    }
    // Before the main scene loads the saved game and credits its time away.
    Core::Saving::PlayerDataLogic::SetTimeAway(options.secondsAway);
    GameSession session({options.dataDir, options.seed, options.configUrl, options.tuningFile});
    session.FinishLoading();
    Engine::Runtime& runtime = session.Runtime();
    std::optional<PhysicsTrace> physicsTrace;
    if (options.physicsTraceFile) {
        physicsTrace.emplace(runtime, session.Physics(), *options.physicsTraceFile);
        if (!physicsTrace->Opened()) {
            throw std::runtime_error("cannot write the physics trace " + options.physicsTraceFile->string());
        }
    }
    // Every rule runs on the scaled frame time, so a frame of exactly one physics step plays the same
    // game with no frames spent on updates between steps.
    runtime.SetFrameTime(static_cast<float>(Engine::Time::FixedDeltaTime()));

    OfferStats::Reset();
    // The autoplayer taps like a player, so its taps need the pointer routed to the widgets. Its taps land
    // in the first frame after each step; routing every frame would cost a fifth of the run for nothing.
    std::optional<Engine::UiInput> pointer;
    if (options.autoplay) {
        pointer.emplace(runtime);
        runtime.RemoveSystem(&*pointer);
    }
    AutoPlayer autoPlayer;
    const Engine::BigInteger moneyAtStart =
        Core::Player::Instance != nullptr ? Core::Player::Instance->playerMoney : Engine::BigInteger(0);
    nlohmann::ordered_json oresBuiltAt = nlohmann::ordered_json::array();
    const Engine::BigInteger creditedAtStart = OreDebris::CreditedMoney();
    const std::int64_t paidAtStart = OreDebris::PaidCount();
    RunReport report;
    const int reportEvery = static_cast<int>(std::floor(options.reportEvery));
    float simulated = 0;
    std::optional<BalanceTimeline> timeline;
    if (options.timelineFile) {
        timeline.emplace(*options.timelineFile, options.timelineEvery);
        timeline->Step(0, autoPlayer);
    }
    int wholeSeconds = static_cast<int>(std::floor(options.seconds));
    for (int second = 0; second < wholeSeconds; ++second) {
        if (pointer && second > 0) {
            runtime.AddSystem(&*pointer);
            runtime.Tick();
            runtime.RemoveSystem(&*pointer);
            runtime.RunFor(1.0f - runtime.FrameTime());
        } else {
            runtime.RunFor(1.0f);
        }
        simulated += 1.0f;
        if (options.autoplay) {
            const std::int64_t builtBefore = autoPlayer.OresBuilt();
            autoPlayer.Step();
            if (autoPlayer.OresBuilt() > builtBefore) {
                NoteOreBuilt(oresBuiltAt, simulated);
            }
        }
        if (timeline) {
            timeline->Step(second + 1, autoPlayer);
        }
        if (reportEvery > 0) {
            report.Sample();
            if ((second + 1) % reportEvery == 0) {
                std::fprintf(stderr, "%s\n", report.Line(simulated).c_str());
            }
        }
    }
    float rest = options.seconds - static_cast<float>(wholeSeconds);
    if (rest > 0) {
        runtime.RunFor(rest);
        simulated += rest;
    }
    runtime.SendApplicationQuit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    nlohmann::ordered_json out;
    out["simulatedSeconds"] = simulated;
    out["wallSeconds"] = wall;
    Core::Player* player = Core::Player::Instance;
    if (player != nullptr) {
        out["money"] = player->playerMoney.ToString();
        out["crushedKg"] = player->crushedAmount;
        out["level"] = player->Level;
        out["currentOre"] = OreName(player->CurrentOre());
        out["lastUnlockedOre"] = OreName(player->LastUnlockedOre);
    }
    OreGenerator* generator = OreGenerator::Instance;
    out["lumpsDropped"] = generator != nullptr ? generator->LumpsDropped() : 0;
    out["shardsCollected"] = OreDebris::PaidCount() - paidAtStart;
    out["moneyCollected"] = (OreDebris::CreditedMoney() - creditedAtStart).ToString();
    if (player != nullptr) {
        out["wheel"] = Levels(player->Wheel.GetLevels());
        out["generator"] = Levels(player->Generator.GetLevels());
        out["productionLine"] = Levels(player->ProductionLine.GetLevels());
    }
    out["offers"] = OffersSummary();
    if (options.autoplay) {
        out["purchases"] = autoPlayer.Purchases();
        out["oresBuilt"] = autoPlayer.OresBuilt();
        // The purse adds up: what it held, plus what shards, rewards and the time away paid, less what was
        // spent and what the new crushers took.
        const Engine::BigInteger expected = moneyAtStart + (OreDebris::CreditedMoney() - creditedAtStart) +
                                            OfferStats::MoneyGranted() + OfferStats::MoneyForTimeAway() -
                                            autoPlayer.MoneySpent() - autoPlayer.MoneyLeftOnNewCrusher();
        out["moneyCheck"] = {{"atStart", moneyAtStart.ToString()},
                             {"collected", (OreDebris::CreditedMoney() - creditedAtStart).ToString()},
                             {"rewards", OfferStats::MoneyGranted().ToString()},
                             {"awayIncome", OfferStats::MoneyForTimeAway().ToString()},
                             {"spent", autoPlayer.MoneySpent().ToString()},
                             {"leftOnNewCrusher", autoPlayer.MoneyLeftOnNewCrusher().ToString()},
                             {"expected", expected.ToString()}};
    }
    AddTuning(out);
    if (options.autoplay) {
        out["levelsClaimed"] = autoPlayer.LevelsClaimed();
        out["oresBuiltAt"] = oresBuiltAt;
    }
    if (player != nullptr) {
        // The lifetime figures of the statistics screen, over every run of this data folder.
        out["statistics"] = Core::Saving::StatisticsSaveData::ToJson(player->Statistics);
    }
    return out.dump();
}

}  // namespace Stonvik
