#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Stonvik {

// The event's explanation, shown on the first press of the event button. Accepting it marks the event
// accepted and switches the crusher to the pumpkin; the back button (Escape) puts it away unanswered.
class HaloweenDialog : public Engine::Component {
  public:
    // Set by the event button each time it opens the dialog.
    std::function<void()> changeToPumpkinOre;
    Engine::Handle<Engine::Button> okButton;

    void AcceptEvent();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Stonvik
