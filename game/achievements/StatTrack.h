#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "game/achievements/AchievementCollection.h"

namespace Stonvik::Achievements {

// Scene component that fills the journal when the game starts: the definitions from the text resource
// "JSON/Achievements" (or "JSON/Demo-Achievements" when that does not exist), then the saved progress.
class StatTrack : public Engine::Component {
  public:
    static constexpr std::string_view DefinitionsResource = "JSON/Achievements";
    static constexpr std::string_view DemoDefinitionsResource = "JSON/Demo-Achievements";

    // The definitions as read by the last build.
    AchievementCollection achievements;

    // Builds the journal's list and applies the save file. The list belongs to the whole run: when it
    // is already built (the scene was loaded again) nothing is added and nothing is reloaded, so no
    // achievement appears twice and progress made since the last save is not rolled back.
    void BuildList();

  protected:
    void Start() override { BuildList(); }
};

}  // namespace Stonvik::Achievements
