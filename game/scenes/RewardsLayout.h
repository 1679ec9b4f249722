#pragma once

#include "engine/scene/Template.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Stonvik {

// The timed extras of the main screen: the double-income and random bonus offer slots under the money
// read-out, the bonus chests in the play area with their reward dialog, and the rating prompt. Questions
// sit on canvases above the main screen and below the confirmation dialog.
class RewardsLayout {
  public:
    static constexpr int ChestDialogSortOrder = 90;
    static constexpr int RatingSortOrder = 95;
    static constexpr const char* DoubleIncomeSprite = "speed_bonus";
    static constexpr const char* MoneyBonusSprite = "gold_coin";
    static constexpr const char* SpeedBonusSprite = "generation_bonus";

    // Adds the offer slots to the main screen's canvas object, and the chests and the rating prompt to
    // the scene.
    static void Build(Engine::Scene& scene, Engine::SceneObject& screen);

    static Engine::Template ChestTemplate();
    static Engine::Template ChestDialogTemplate();
};

}  // namespace Stonvik
