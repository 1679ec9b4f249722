#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementUIElement.h"

namespace Stonvik::Achievements {

// The achievement list panel: one row per achievement of the journal, in the journal's order, and the
// score line ("120 Points"). The rows are built the first time the panel is shown and from then on follow
// the journal's change notifications, shown or not, so a grant made while the panel is closed is there
// when it opens.
class AchievementUIList : public Engine::Component {
  public:
    std::string currencyTitle = "Points";
    // Makes one row: an object with an AchievementUIElement and an Image (the row's shading).
    Engine::Template listElementTemplate;
    // Where rows are placed.
    Engine::Handle<Engine::SceneObject> listUIPanel;
    Engine::Handle<Engine::Label> currentAchievementScore;
    // The panel's toggled state; follows the panel object's visibility.
    bool isPanelActive = false;
    std::vector<Engine::Handle<AchievementUIElement>> achievementUIObject;
    // What TogglePanel shows and hides: the covering panel this list fills (its own object unless set).
    Engine::Handle<Engine::SceneObject> panelObject;

    void BuildStatListUI();
    // Row i shows achievement i.
    void UpdateStatListData();
    // Every row of the achievement with this id shows it again.
    void UpdateAchievementUIData(const Achievement& achievement);
    // After a grant: the running score of this run.
    void UpdateScore(const Achievement& achievement);
    void TogglePanel();
    // Destroys every row.
    void ClearAchievementList();

    // Sum of the points of every completed achievement of the journal.
    static int CompletedPoints();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::SceneObject& PanelObject();
    void ShowScore(int score, const std::string& unit);

    int changeListener = 0;
    int grantListener = 0;
};

}  // namespace Stonvik::Achievements
