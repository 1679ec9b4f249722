#pragma once

#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace Stonvik::UI {

class UpgradeButton;

// The first minute's pointer: on a brand-new machine (every machine at its first level, the first ore),
// as soon as one upgrade shown on the screen is affordable, a "Tap to upgrade!" arrow sits over it; the
// first purchase ends it for good in that game. Polls every quarter second, as the buttons poll the money.
class FirstUpgradeHint : public Engine::Component {
  public:
    static constexpr float PollSeconds = 0.25f;
    // The canvas's reference width and the margin the hint keeps from its sides.
    static constexpr float ScreenWidth = 1080;
    static constexpr float ScreenMargin = 8;

    // The arrow and its text; a direct child of the screen's canvas, moved over the button it points to.
    Engine::Handle<Engine::RectTransform> hint;

    // The button the hint points at now; nullptr while it is hidden.
    const UpgradeButton* Target() const { return target.Get(); }

    // Every machine at its first level, on the first ore: nothing has been bought in this game yet.
    static bool FreshMachine();

  protected:
    void Start() override;

  private:
    Engine::Routine Watch();
    UpgradeButton* FirstAffordableButton() const;
    void PointAt(UpgradeButton* button);

    std::vector<Engine::Handle<UpgradeButton>> buttons;
    Engine::Handle<UpgradeButton> target;
};

}  // namespace Stonvik::UI
