#pragma once

namespace Engine {
class SceneObject;
}

namespace Stonvik::Stats {

// The statistics panel ("StatisticsPanel", a covering panel beside the other four) and the settings
// panel's "Your game" section under the settings: Statistics, the number notation, Export and Import.
class StatisticsLayout {
  public:
    // Where the section starts in the settings panel's content, below the sister games.
    static constexpr float SectionTop = 1000;

    // `settingsPanel` is the settings covering panel; the statistics panel goes next to it.
    static void Build(Engine::SceneObject& settingsPanel);
};

}  // namespace Stonvik::Stats
