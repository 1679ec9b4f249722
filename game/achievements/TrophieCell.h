#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace Stonvik::Achievements {

// A trophy slot: an unknown picture until DisplayTrophie shows the collected trophy and its name.
class TrophieCell : public Engine::Component {
  public:
    static constexpr std::string_view SpriteFolder = "Refines/RefinesSprites/";

    Engine::Handle<Engine::Image> unknownTrophie;
    Engine::Handle<Engine::Image> collectedTrophie;
    std::string trophieName;

    void DisplayTrophie();
};

}  // namespace Stonvik::Achievements
