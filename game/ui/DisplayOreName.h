#pragma once

#include <cstddef>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// The name of the ore the machine crushes now, so a player always knows which crusher they are on.
// Refreshed every quarter second, rewritten only when the ore changed.
class DisplayOreName : public Engine::Component {
  public:
    static constexpr float PollSeconds = 0.25f;
    static constexpr std::size_t RoomForName = 48;

    Engine::Handle<Engine::Label> nameText;

    static std::string NameText(const std::string& oreName);

  protected:
    void Start() override;

  private:
    Engine::Routine Display();
    std::string shownName;
    // The label's text, kept: written anew for each ore.
    std::string text;
    bool shown = false;
};

}  // namespace Stonvik::UI
