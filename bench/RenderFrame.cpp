// One frame of the real main scene "SampleScene" with 200 small shards on screen, drawn by the game's
// Renderer in SDL's software renderer, against a bare SDL loop that copies the same textured quads: one per
// sprite on screen with its own picture at its drawn size and turn, one per canvas picture at its
// rectangle, one per label with its text as one texture. The difference is what the scene walk, sorting,
// rich-text layout and cache lookups cost. Counters show the caches at work: after the first frame nothing is
// rasterised again.
//
// The scene is built with the game's own code, headless, on a throw-away data folder; the drops are
// stopped and 200 small shards are placed through the generator in a bin above the wheels (a floor between
// the walls), so they stay on screen. The frame is drawn as it stands, without running the game, so every
// iteration draws the same picture.
//
// BM_RendererAgainstBareInTurns measures both in one process on one target, in alternating turns of ten
// frames (100 turns, 5 repetitions), and the last line gives the medians and the turn-by-turn ratio: the
// figure to quote, since separate runs of the two drift apart with the machine's load.
//
//   bench_RenderFrame --benchmark_filter=InTurns
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchScratch.h"
#include "bench/ShardBin.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Camera2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenBinding.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/achievements/Journal.h"
#include "game/scenes/MainScene.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kShards = 200;
// The bin: between the machine's walls, its floor just above the wheels' reach.

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The real main scene, headless, with 200 small shards resting in a bin on screen.
class MainSceneWithShards {
  public:
    MainSceneWithShards() {
        Engine::Application::SetScreenSize(kWidth, kHeight);
        runtime = std::make_unique<Engine::Runtime>();
        physics = std::make_unique<Engine::PhysicsWorld>(*runtime);
        runtime->SetFrameTime(0.02f);
        Stonvik::MainScene::Register(runtime->SceneManager());
        runtime->SceneManager().LoadScene(Stonvik::MainScene::Name);
        runtime->RunFrames(1);
        FillBin();
    }

    ~MainSceneWithShards() {
        runtime->SceneManager().DestroyEverything();
        physics.reset();
        runtime.reset();
        Stonvik::Achievements::Journal::Clear();
        Engine::KeyValueStore::Close();
        Engine::Paths::ResetPersistentDataPath();
        Engine::Paths::ResetAssetPath();
        Engine::Application::ResetToDefaults();
    }

    int ActiveShards() const {
        return Stonvik::OreGenerator::Instance->Pool()->ActiveCount(Stonvik::ObjectPool::OreSize::SMALL_ORE);
    }

  private:
    void FillBin() {
        FillShardBin(runtime->SceneManager().ActiveScene(), kShards);
        // Let the pile settle, so the frame shows shards at rest at all kinds of angles.
        runtime->RunFrames(60);
    }

    BenchScratch scratch;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
};

// One quad of the bare loop: its place, turn and picture, or a plain colour for a picture-less panel.
struct Quad {
    SDL_FRect place;
    double angle = 0;
    SDL_Texture* texture = nullptr;
    SDL_Color fill{0, 0, 0, 0};
};

// What the game frame shows, as plain quads: the same pictures (made once, before timing, by the engine's
// caches) at the same sizes, places and turns, copied with nothing around them.
class BareQuads {
  public:
    explicit BareQuads(SDL_Renderer* target) : renderer(target), sprites(target), texts(target) {
        AddWorldSprites();
        AddCanvasQuads();
    }

    void Draw() const {
        SDL_SetRenderDrawColor(renderer, 28, 31, 38, 255);
        SDL_RenderClear(renderer);
        for (const Quad& quad : quads) {
            if (quad.texture == nullptr) {
                SDL_SetRenderDrawColor(renderer, quad.fill.r, quad.fill.g, quad.fill.b, quad.fill.a);
                SDL_RenderFillRectF(renderer, &quad.place);
            } else {
                SDL_RenderCopyExF(renderer, quad.texture, nullptr, &quad.place, quad.angle, nullptr,
                                  SDL_FLIP_NONE);
            }
        }
    }
    int Count() const { return static_cast<int>(quads.size()); }

  private:
    static int Whole(float length) { return std::max(1, static_cast<int>(std::lround(std::fabs(length)))); }

    void AddWorldSprites() {
        Engine::Camera2D* camera = Engine::Camera2D::Main();
        float pixelsPerUnit = static_cast<float>(kHeight) / (2 * camera->OrthographicSize);
        std::vector<Engine::SpriteRenderer*> found =
            Engine::ActiveScene().FindObjectsOfType<Engine::SpriteRenderer>();
        std::stable_sort(found.begin(), found.end(),
                         [](const auto* a, const auto* b) { return a->SortingOrder() < b->SortingOrder(); });
        for (Engine::SpriteRenderer* sprite : found) {
            if (!sprite->Visible()) {
                continue;
            }
            Engine::Vector2 scale = sprite->Transform().LossyScale();
            int w = Whole(sprite->Size().x * scale.x * pixelsPerUnit);
            int h = Whole(sprite->Size().y * scale.y * pixelsPerUnit);
            Engine::Vector2 centre = camera->WorldToScreen(sprite->Transform().Position());
            float reach = 0.5f * std::hypot(static_cast<float>(w), static_cast<float>(h));
            if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > kWidth ||
                centre.y - reach > kHeight) {
                continue;
            }
            Quad quad;
            quad.place = {centre.x - w * 0.5f, centre.y - h * 0.5f, static_cast<float>(w),
                          static_cast<float>(h)};
            quad.angle = -sprite->Transform().Rotation();
            quad.texture = sprites.Get(sprite->Sprite(), w, h);
            quads.push_back(quad);
        }
    }

    void AddCanvasQuads() {
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvasesInDrawOrder()) {
            float scale = canvas->ScaleFactor();
            for (Engine::Widget* widget : canvas->WidgetsInDrawOrder()) {
                Engine::Rect rect = widget->WorldRect();
                Engine::Vector2 corner = canvas->CanvasToScreen(rect.Min());
                if (auto* image = dynamic_cast<Engine::Image*>(widget)) {
                    AddImage(*image, corner, rect.width * scale, rect.height * scale);
                } else if (auto* label = dynamic_cast<Engine::Label*>(widget)) {
                    std::string text = label->PlainText();
                    int pixels = Whole(label->FontSize() * scale);
                    Engine::TextCache::Text made = texts.Get(text, pixels, false);
                    if (made.texture != nullptr) {
                        quads.push_back({{corner.x, corner.y, static_cast<float>(made.width),
                                          static_cast<float>(made.height)},
                                         0,
                                         made.texture});
                    }
                }
            }
        }
    }

    void AddImage(Engine::Image& image, Engine::Vector2 corner, float width, float height) {
        Engine::Color color = image.Color();
        if (color.a <= 0 || image.FillAmount() <= 0) {
            return;
        }
        Quad quad;
        quad.place = {corner.x, corner.y, width * std::min(1.0f, image.FillAmount()), height};
        if (image.Sprite().empty()) {
            auto channel = [](float value) {
                return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            quad.fill = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
        } else {
            quad.texture = sprites.Get(image.Sprite(), Whole(width), Whole(height));
        }
        quads.push_back(quad);
    }

    SDL_Renderer* renderer;
    Engine::SpriteCache sprites;
    Engine::TextCache texts;
    std::vector<Quad> quads;
};

void BM_GameRendererFrame(benchmark::State& state) {
    MainSceneWithShards scene;
    Target target;
    Engine::ScreenBinding screen({kWidth, kHeight});
    Engine::Renderer renderer(target.renderer);
    renderer.DrawFrame();
    const long firstFrame = renderer.LastFrame().rasterised;
    long laterRasters = 0;
    for (auto _ : state) {
        renderer.DrawFrame();
        laterRasters += renderer.LastFrame().rasterised;
    }
    state.counters["shards"] = scene.ActiveShards();
    state.counters["sprites_drawn"] = renderer.LastFrame().spritesDrawn;
    state.counters["widgets_drawn"] = renderer.LastFrame().widgetsDrawn;
    state.counters["text_pieces"] = renderer.LastFrame().textPiecesDrawn;
    state.counters["rasterised_first_frame"] = static_cast<double>(firstFrame);
    state.counters["rasterised_per_later_frame"] =
        static_cast<double>(laterRasters) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_GameRendererFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same scene's quads, at their sizes and turns, from ready one-colour textures.
void BM_BareSdlQuads(benchmark::State& state) {
    MainSceneWithShards scene;
    Target target;
    Engine::ScreenBinding screen({kWidth, kHeight});
    BareQuads quads(target.renderer);
    for (auto _ : state) {
        quads.Draw();
    }
    state.counters["quads"] = quads.Count();
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in one process on one target, in alternating turns of a few frames each, so the machine's
// load falls on both alike; the medians of the turns make the figures, and the ratio is taken turn by turn.
void BM_RendererAgainstBareInTurns(benchmark::State& state) {
    constexpr int FramesPerTurn = 10;
    MainSceneWithShards scene;
    Target target;
    Engine::ScreenBinding screen({kWidth, kHeight});
    Engine::Renderer renderer(target.renderer);
    BareQuads quads(target.renderer);
    renderer.DrawFrame();
    quads.Draw();
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesPerTurn; ++i) {
            renderer.DrawFrame();
        }
        const double gameTurn = MicrosecondsSince(start) / FramesPerTurn;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesPerTurn; ++i) {
            quads.Draw();
        }
        const double bareTurn = MicrosecondsSince(start) / FramesPerTurn;
        game.push_back(gameTurn);
        bare.push_back(bareTurn);
        ratios.push_back(gameTurn / bareTurn);
    }
    state.counters["turns"] = static_cast<double>(game.size());
    state.counters["game_us"] = Median(game);
    state.counters["bare_us"] = Median(bare);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_RendererAgainstBareInTurns)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

// Prints the medians of the alternating turns after the usual table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        std::vector<double> game;
        std::vector<double> bare;
        std::vector<double> ratio;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                if (run.run_type != Run::RT_Iteration ||
                    run.benchmark_name().find("BM_RendererAgainstBareInTurns") == std::string::npos) {
                    continue;
                }
                game.push_back(run.counters.at("game_us"));
                bare.push_back(run.counters.at("bare_us"));
                ratio.push_back(run.counters.at("ratio"));
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.ratio.empty()) {
        std::printf(
            "\nin alternating turns (median of %zu repetitions): game renderer %.1f us/frame, bare SDL %.1f "
            "us/frame, ratio %.2f\n",
            reporter.ratio.size(), Median(reporter.game), Median(reporter.bare), Median(reporter.ratio));
    }
    benchmark::Shutdown();
    return 0;
}
