#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// Shows the time left of the double income while it runs (looked at every 0.5 s); empty otherwise.
class DisplayAdBonus : public Engine::Component {
  public:
    // The label on this object, taken when the display starts.
    Engine::Handle<Engine::Label> currentText;

    // Seconds left as "h:mm:ss" from an hour on, "mm:ss" (seconds rounded to the nearest whole) below,
    // and with two decimals ("0.50") below one second and on whole minutes ("600.00").
    static std::string GetTimeText(float time);
    static void AppendTimeText(std::string& out, float time);

    Engine::Routine Display();

  protected:
    void Start() override;

  private:
    // The label's text is written here each poll; the label copies it only when it changed.
    std::string text;
};

}  // namespace Stonvik::UI
