// The frame of the game as it is really played, against bare Box2D stepping a copy of the same world, at
// an early, a mid and a late stage of one game.
//
// Each stage is a real game session (loading scene, tuning, main scene) played headless by the
// autoplayer exactly as `gravelmoor --headless --autoplay` plays it: one physics step per frame, the
// pointer routed in the first frame of each simulated second, one autoplayer decision after it. A stage
// is reached by playing a fresh game for some simulated seconds, or by starting from a copy of a save
// folder and playing a short warm-up.
//
// Then, in turns of one simulated second: the live Box2D world is copied into a bare b2World (every
// body with its pose, velocities, mass and fixtures in the live lists' order, the switched-off pooled
// ones too, same shapes, filters, iterations and sleeping, the broad phase's boxes made fresh; kinematic
// bodies move at the speed the engine moved them in the last step), and the bare world's 50 steps (after one
// untimed step, in which a new world finds all its contact pairs at once) and the game's 50 frames are timed
// one after the other, the order swapped every turn. The copy and the autoplayer's decision are not part of
// either figure (the decision is timed on its own). Printed per stage: the medians over the turns of one
// engine frame and of one bare step, the median of the turns' ratios, the autoplayer's cost per simulated
// second, and what the frames alone would give in simulated seconds per wall second.
//
//   bench_LiveWorldFrame [--early=SECONDS|DIR] [--mid=SECONDS|DIR] [--late=SECONDS|DIR] [--turns=N]
//                        [--warm-up=SECONDS] [--only=STAGE] [--lean-copy] [--census]
//
// Defaults: a fresh game (seed 1) played 300, 1800 and 7800 simulated seconds (Diamond with its machine
// grown again since the ore was built; reaching it takes about two minutes); 60 turns. A folder is copied
// first (the save itself is never written) and played
// --warm-up seconds (30) before measuring. --lean-copy copies only the switched-on bodies (the copy
// before 24 December's fourth round); --census prints what the live world and its
// first copy hold at each stage. A save plays differently from one day to the next (income
// while away follows the calendar), so compare builds on the fresh stages.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "bench/BareWorld.h"
#include "bench/BenchScratch.h"
#include "bench/WorldCensus.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/rewards/OfferStats.h"
#include "game/scenes/AutoPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int StepsPerSecond = 50;
constexpr std::uint64_t Seed = 1;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

struct StageSpec {
    std::string name;
    // A number of simulated seconds from a fresh game, or a save folder.
    std::string from;
};

struct Options {
    std::vector<StageSpec> stages{{"early", "300"}, {"mid", "1800"}, {"late", "7800"}};
    int turns = 60;
    int warmUpSeconds = 30;
    // Prints what the live world and its first copy hold.
    bool census = false;
    // Copies only the switched-on bodies (the benchmark's copy before).
    bool leanCopy = false;
};

std::optional<int> WholeSeconds(const std::string& text) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// One real game session, played as the headless runner plays it.
class LiveGame {
  public:
    explicit LiveGame(const StageSpec& stage, int warmUpSeconds) {
        std::filesystem::path data = scratch.Folder() / "save";
        std::optional<int> seconds = WholeSeconds(stage.from);
        if (!seconds) {
            std::filesystem::copy(stage.from, data, std::filesystem::copy_options::recursive);
        }
        session = std::make_unique<Stonvik::GameSession>(
            Stonvik::GameSession::Options{data.string(), Seed, std::nullopt, std::nullopt});
        session->FinishLoading();
        Runtime().SetFrameTime(static_cast<float>(Engine::Time::FixedDeltaTime()));
        Stonvik::OfferStats::Reset();
        pointer.emplace(Runtime());
        Runtime().RemoveSystem(&*pointer);
        int playFor = seconds ? *seconds : warmUpSeconds;
        for (int second = 0; second < playFor; ++second) {
            PlayFrames(StepsPerSecond);
            Decide();
        }
    }

    ~LiveGame() {
        pointer.reset();
        session.reset();
        Stonvik::Achievements::Journal::Clear();
        Engine::KeyValueStore::Close();
        Engine::Paths::ResetPersistentDataPath();
    }

    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // The frames of one simulated second, the first with the pointer routed; the motion of the kinematic
    // bodies is read before the last frame, outside the time it returns.
    double TimedSecond(KinematicMotion& motion) {
        auto start = Clock::now();
        PlayFrames(StepsPerSecond - 1);
        double spent = MicrosecondsSince(start);
        motion.Remember(World());
        start = Clock::now();
        Runtime().Tick();
        return spent + MicrosecondsSince(start);
    }

    // The autoplayer's decision at the end of each simulated second.
    void Decide() { autoPlayer.Step(); }

    Engine::Runtime& Runtime() { return session->Runtime(); }
    b2World& World() { return Engine::PhysicsWorld::Current().Box2DWorld(); }
    int VelocityIterations() { return Engine::PhysicsWorld::Current().VelocityIterations(); }
    int PositionIterations() { return Engine::PhysicsWorld::Current().PositionIterations(); }
    std::string OreName() {
        const Stonvik::Core::Player* player = Stonvik::Core::Player::Instance;
        return player != nullptr && player->CurrentOre() ? player->CurrentOre()->name : std::string("?");
    }

  private:
    void PlayFrames(int frames) {
        Engine::Runtime& runtime = Runtime();
        if (frames <= 0) {
            return;
        }
        // As in the headless runner: the very first second has no taps to route yet.
        if (!firstSecond) {
            runtime.AddSystem(&*pointer);
        }
        runtime.Tick();
        runtime.RemoveSystem(&*pointer);
        firstSecond = false;
        for (int i = 1; i < frames; ++i) {
            runtime.Tick();
        }
    }

    BenchScratch scratch;
    std::unique_ptr<Stonvik::GameSession> session;
    std::optional<Engine::UiInput> pointer;
    Stonvik::AutoPlayer autoPlayer;
    bool firstSecond = true;
};

struct StageFigures {
    std::string ore;
    std::vector<double> engine;
    std::vector<double> bare;
    std::vector<double> ratio;
    std::vector<double> decide;
    double awakeDynamic = 0;
    double contacts = 0;
};

void CountWorld(b2World& world, StageFigures& figures) {
    const WorldCensus census = WorldCensus::Of(world);
    figures.awakeDynamic += census.awakeDynamic;
    figures.contacts += census.contacts;
}

StageFigures Measure(const StageSpec& stage, const Options& options) {
    LiveGame game(stage, options.warmUpSeconds);
    const float step = static_cast<float>(Engine::Time::FixedDeltaTime());
    StageFigures figures;
    figures.ore = game.OreName();
    KinematicMotion motion;
    // The first timed second reads the motion the copies need.
    game.TimedSecond(motion);
    game.Decide();
    for (int turn = 0; turn < options.turns; ++turn) {
        BareWorld bare(game.World(), game.VelocityIterations(), game.PositionIterations(),
                       motion.Override(step),
                       options.leanCopy ? BareWorld::Copy::Lean : BareWorld::Copy::Whole);
        // A new world finds all its contact pairs in its first step, which the live world found over
        // many; that step is not timed.
        bare.Step(step);
        if (turn == 0 && options.census) {
            WorldCensus::Of(game.World()).Print("live");
            WorldCensus::Of(bare.World()).Print("bare");
        }
        CountWorld(game.World(), figures);
        auto timeBare = [&] {
            auto start = Clock::now();
            for (int i = 0; i < StepsPerSecond; ++i) {
                bare.Step(step);
            }
            return MicrosecondsSince(start);
        };
        double bareUs = 0;
        double engineUs = 0;
        if (turn % 2 == 0) {
            bareUs = timeBare();
            engineUs = game.TimedSecond(motion);
        } else {
            engineUs = game.TimedSecond(motion);
            bareUs = timeBare();
        }
        auto start = Clock::now();
        game.Decide();
        figures.decide.push_back(MicrosecondsSince(start));
        figures.engine.push_back(engineUs / StepsPerSecond);
        figures.bare.push_back(bareUs / StepsPerSecond);
        figures.ratio.push_back(engineUs / bareUs);
    }
    figures.awakeDynamic /= options.turns;
    figures.contacts /= options.turns;
    return figures;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    std::optional<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        auto value = [&](const std::string& flag) -> std::optional<std::string> {
            if (argument.rfind(flag + "=", 0) == 0) {
                return argument.substr(flag.size() + 1);
            }
            return std::nullopt;
        };
        bool known = false;
        for (StageSpec& stage : options.stages) {
            if (auto from = value("--" + stage.name)) {
                stage.from = *from;
                known = true;
            }
        }
        if (auto turns = value("--turns"); turns && WholeSeconds(*turns).value_or(0) > 0) {
            options.turns = *WholeSeconds(*turns);
            known = true;
        } else if (auto warmUp = value("--warm-up"); warmUp && WholeSeconds(*warmUp)) {
            options.warmUpSeconds = *WholeSeconds(*warmUp);
            known = true;
        } else if (argument == "--lean-copy") {
            options.leanCopy = true;
            known = true;
        } else if (argument == "--census") {
            options.census = true;
            known = true;
        } else if (auto stage = value("--only")) {
            only = *stage;
            known = true;
        }
        if (!known) {
            std::fprintf(
                stderr,
                "usage: %s [--early=SECONDS|DIR] [--mid=SECONDS|DIR] [--late=SECONDS|DIR] [--turns=N] "
                "[--warm-up=SECONDS] [--only=STAGE] [--lean-copy] [--census]\n",
                argv[0]);
            return false;
        }
    }
    if (only) {
        std::erase_if(options.stages, [&](const StageSpec& stage) { return stage.name != *only; });
    }
    for (const StageSpec& stage : options.stages) {
        if (!WholeSeconds(stage.from) && !std::filesystem::is_directory(stage.from)) {
            std::fprintf(stderr, "%s: \"%s\" is neither a number of seconds nor a save folder\n",
                         stage.name.c_str(), stage.from.c_str());
            return false;
        }
    }
    return !options.stages.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        return 2;
    }
    std::printf("%-6s %-14s %-12s %6s %9s %9s %8s %6s %6s %10s %10s\n", "stage", "from", "ore", "turns",
                "engine_us", "bare_us", "ratio", "awake", "pairs", "decide_us", "frames_s/s");
    for (const StageSpec& stage : options.stages) {
        StageFigures figures = Measure(stage, options);
        double engine = Median(figures.engine);
        std::string from = WholeSeconds(stage.from) ? stage.from + " s fresh"
                                                    : std::filesystem::path(stage.from).filename().string();
        std::printf("%-6s %-14s %-12s %6d %9.1f %9.1f %8.3f %6.0f %6.0f %10.1f %10.0f\n", stage.name.c_str(),
                    from.c_str(), figures.ore.c_str(), options.turns, engine, Median(figures.bare),
                    Median(figures.ratio), figures.awakeDynamic, figures.contacts, Median(figures.decide),
                    engine > 0 ? 1e6 * Engine::Time::FixedDeltaTime() / engine : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
