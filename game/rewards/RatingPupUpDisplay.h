#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Stonvik {

// The rating prompt on screen: the controller makes its first question visible; the scene's buttons
// lead on from there, and the choice to rate calls ForwardToPlayStore.
class RatingPupUpDisplay : public Engine::Component {
  public:
    // The game's page in the phone's store app; a setting, so a release can point it elsewhere.
    static constexpr const char* DefaultStorePageUrl = "market://details?id=com.stonvik.gravelmoor";

    static RatingPupUpDisplay* Instance;

    Engine::Handle<Engine::SceneObject> firstQuestion;
    // The prompt's other questions (scene content), so the display knows when the prompt is open.
    std::vector<Engine::Handle<Engine::SceneObject>> laterQuestions;
    std::string storePageUrl = DefaultStorePageUrl;

    void DisplayRatingPopUp();
    // On Android: opens the store page and, once it opened, never prompts again. Elsewhere nothing.
    void ForwardToPlayStore();
    // Hides every question of the prompt.
    void ClosePrompt();
    // One of the prompt's questions is shown.
    bool IsShowing() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Stonvik
