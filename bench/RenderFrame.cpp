// One frame of 200 sprites in SDL's software renderer: the game's Renderer walking a real scene against a
// bare SDL loop copying 200 textured quads. The difference is what the scene walk, sorting and cache
// lookups cost. Counters show the caches at work: after the first frame no sprite or text is rasterised.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Camera2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 200;
const char* const kOres[] = {"Ores/Stone", "Ores/Coal", "Ores/Gold", "Ores/Crystal"};

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Benchmarks live in <build>/bench; the build copies the assets to <build>/assets.
void UseShippedAssets() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base != nullptr ? std::filesystem::path(base) / ".." / "assets" : "assets";
    SDL_free(base);
    Engine::Paths::SetAssetPath(folder);
}

// 200 ore pieces spread over the screen, a money counter and a level label.
void BuildScene(Engine::Scene& scene) {
    Engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera2D>();
    camera->OrthographicSize = 5.5f;
    camera->SetScreenSize({kWidth, kHeight});
    for (int i = 0; i < kSprites; ++i) {
        Engine::SceneObject* ore = scene.CreateObject("Ore");
        ore->Transform().SetPosition({-2.8f + 0.28f * static_cast<float>(i % 20), -4.5f + 0.9f * (i / 20)});
        ore->Transform().SetRotation(static_cast<float>(i * 17 % 360));
        auto* sprite = ore->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(kOres[i % 4]);
        sprite->SetSize({0.5f, 0.5f});
        sprite->SetSortingOrder(i % 3);
    }
    auto* canvas = scene.CreateObject("HUD")->AddComponent<Engine::Canvas>();
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* object = scene.CreateObject("Label", &canvas->GameObject());
        object->AddComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 120.0f + 120 * i}, {900, 100});
        object->AddComponent<Engine::Label>()->SetText(i == 0 ? "<sprite=gold_coin> 1234567"
                                                              : "Level <b>12</b>");
    }
}

void BM_GameRendererFrame(benchmark::State& state) {
    UseShippedAssets();
    Engine::Application::SetScreenSize(kWidth, kHeight);
    Engine::Runtime runtime;
    BuildScene(runtime.SceneManager().ActiveScene());
    Target target;
    Engine::Renderer renderer(target.renderer);
    renderer.DrawFrame();
    const long firstFrame = renderer.LastFrame().rasterised;
    long laterRasters = 0;
    for (auto _ : state) {
        renderer.DrawFrame();
        laterRasters += renderer.LastFrame().rasterised;
    }
    state.counters["sprites_drawn"] = renderer.LastFrame().spritesDrawn;
    state.counters["rasterised_first_frame"] = static_cast<double>(firstFrame);
    state.counters["rasterised_per_later_frame"] =
        static_cast<double>(laterRasters) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    Engine::Paths::ResetAssetPath();
    Engine::Application::ResetToDefaults();
}
BENCHMARK(BM_GameRendererFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same number of rotated quads of the same size (0.5 units is 44 pixels here) from four
// ready textures, nothing else.
void BM_BareSdlQuads(benchmark::State& state) {
    Target target;
    SDL_Texture* textures[4];
    for (auto& texture : textures) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 44, 44, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 200, 150, 60, 255));
        texture = SDL_CreateTextureFromSurface(target.renderer, pixels);
        SDL_FreeSurface(pixels);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 28, 31, 38, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < kSprites; ++i) {
            SDL_FRect quad{12.0f + 25.0f * (i % 20), 50.0f + 80.0f * (i / 20), 44, 44};
            SDL_RenderCopyExF(target.renderer, textures[i % 4], nullptr, &quad, i * 17 % 360, nullptr,
                              SDL_FLIP_NONE);
        }
    }
    for (auto* texture : textures) {
        SDL_DestroyTexture(texture);
    }
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints both timings and their ratio after the usual table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        double game = 0;
        double bare = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                std::string name = run.benchmark_name();
                if (run.run_type != Run::RT_Iteration) {
                    continue;
                }
                if (name.find("BM_GameRendererFrame") != std::string::npos) {
                    game = run.GetAdjustedRealTime();
                } else if (name.find("BM_BareSdlQuads") != std::string::npos) {
                    bare = run.GetAdjustedRealTime();
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.game > 0 && reporter.bare > 0) {
        std::printf("game renderer %.1f us/frame, bare SDL %.1f us/frame, ratio %.2f\n", reporter.game,
                    reporter.bare, reporter.game / reporter.bare);
    }
    benchmark::Shutdown();
    return 0;
}
