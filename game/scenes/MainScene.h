#pragma once

#include <functional>
#include <string_view>

namespace Engine {
class Scene;
class SceneManager;
}  // namespace Engine

namespace Stonvik {

// The main scene "SampleScene": generator and pool, two toothed wheels, the production line with its
// collector teeth and collect zone, the belt, the slope, the press, the turbo, the sound collider and the
// phone and tablet layouts, built from the shipped content. Creation order: the generator before Player,
// then Player; the scene starts after everything is built.
class MainScene {
  public:
    static constexpr std::string_view Name = "SampleScene";
    // Solver passes per physics step. Loose ore on a slow line needs no stiffer solve than this, and
    // the physics step is most of what a frame costs.
    static constexpr int VelocityIterations = 4;
    static constexpr int PositionIterations = 2;

    // Registers the scene builder under its name.
    static void Register(Engine::SceneManager& manager);
    static void Build(Engine::Scene& scene);
};

}  // namespace Stonvik
