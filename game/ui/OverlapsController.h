#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Stonvik {

// The three tabs of the upgrade area (wheels, production line, generator and press): a tab shows its
// page, hides the other two and is painted as the selected one.
class OverlapsController : public Engine::Component {
  public:
    Engine::Handle<Engine::Button> wheelsOverlapButton;
    Engine::Handle<Engine::Button> lineOverlapButton;
    Engine::Handle<Engine::Button> productionOverlapButton;
    // The scrolling content of the upgrade area (scene data; the tabs do not move it).
    Engine::Handle<Engine::SceneObject> scrollViewContent;
    Engine::Handle<Engine::SceneObject> wheelsUpgradesOverlap;
    Engine::Handle<Engine::SceneObject> lineUpgradesOverlap;
    Engine::Handle<Engine::SceneObject> productionUpgradesOverlap;
    // Tab pictures (sprite names) by tab index: the selected look and the unselected look.
    std::vector<std::string> activeSprites;
    std::vector<std::string> inactiveSprites;
    // The pages and the tabs in tab order, built when the controller starts.
    std::vector<Engine::Handle<Engine::SceneObject>> upgradesOverlapsList;
    std::vector<Engine::Handle<Engine::Button>> overlapsButtons;

    void ChangeToWheelsOverlap();
    void ChangeToLineOverlap();
    void ChangeToProductionOverlap();
    // Hides every page, then shows the page at `upgradeCase`.
    void SetUpUpgrades(int upgradeCase);
    // Paints tab `overlapNumber` as selected and the others as unselected.
    void ChangeButtonSprite(int overlapNumber);

  protected:
    void Start() override;

  private:
    void ChangeTo(int tab);
};

}  // namespace Stonvik
