#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// Shows the turbo's income factor while the turbo is held (looked at every 0.5 s); empty otherwise.
class DisplayTurboBonus : public Engine::Component {
  public:
    // The label on this object, taken when the display starts.
    Engine::Handle<Engine::Label> currentText;

    Engine::Routine Display();

  protected:
    void Start() override;

  private:
    // The label's text is written here each poll; the label copies it only when it changed.
    std::string text;
};

}  // namespace Stonvik::UI
