#pragma once

#include "engine/scene/Template.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Stonvik::Achievements {

class AchievementUIList;

// The achievement screens: the list that fills the achievements panel of the main screen (score line and
// a scrolling list of rows) and the journal's own canvas with the grant pop-up, kept for the whole run.
class AchievementScreen {
  public:
    // Room left at the top of a plain panel (one without a content area) for its title.
    static constexpr float PanelHeaderHeight = 190;
    static constexpr float ScoreHeight = 70;
    static constexpr float RowWidth = 1000;
    static constexpr float RowHeight = 200;
    static constexpr float RowGap = 14;
    static constexpr int JournalCanvasSortOrder = 90;
    static constexpr const char* PopupSound = "Audio/Achievement";

    // One row of the list (an AchievementUIElement and the row's shading picture).
    static Engine::Template RowTemplate();
    // Fills `panel` (a covering panel, hidden until opened; its content area when it has one) with the
    // score line and the list; the list shows and hides `panel` when toggled.
    static AchievementUIList& BuildList(Engine::SceneObject& panel);
    // The journal's canvas with the pop-up, the toggle key and the developer keys; the one already
    // made in this run when there is one.
    static Engine::SceneObject& BuildJournalCanvas(Engine::Scene& scene);
};

}  // namespace Stonvik::Achievements
