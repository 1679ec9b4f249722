#pragma once

#include <string_view>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/achievements/AchievementUIList.h"

namespace Stonvik::Achievements {

// The achievements' own canvas, made once per run and kept through scene loads: it carries the grant
// pop-up and toggles the achievement list panel with a key. A second one destroys itself.
class JournalCanvas : public Engine::Component {
  public:
    static constexpr std::string_view ListObjectName = "Achievement_UI_List";
    static constexpr const char* DuplicateWarning =
        "Deleted duplicate instance of Journal. Journal should only be installed in the first scene you load "
        "achievements in and not in a scene that's revisted often.";

    // The live canvas, or nullptr.
    static JournalCanvas* Instance;

    Engine::Key togglePanel = Engine::Key::J;
    Engine::Handle<AchievementUIList> panel;

    void ToggleAchievementPanel();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The list: the canvas's own child of that name, else the one the scene's screen holds (found again
    // after a scene load).
    void FindPanel();
};

}  // namespace Stonvik::Achievements
