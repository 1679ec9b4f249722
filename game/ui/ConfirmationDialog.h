#pragma once

#include <functional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// The one two-button question of the game: level-up reward, idle income, the offers and the new-ore
// switch all ask through it. One question at a time; a new ShowDialog replaces whatever is open, and its
// earlier actions are dropped without running.
class ConfirmationDialog : public Engine::Component {
  public:
    using Action = std::function<void()>;
    using Availability = std::function<bool()>;

    static ConfirmationDialog* Instance;

    Engine::Handle<Engine::Button> acceptButton;
    Engine::Handle<Engine::Button> cancelButton;
    Engine::Handle<Engine::Label> acceptText;
    Engine::Handle<Engine::Label> cancelText;
    Engine::Handle<Engine::Label> dialogTitle;
    Engine::Handle<Engine::Label> dialogDescription;
    // The panel that is shown and hidden; it holds the buttons and the texts.
    Engine::Handle<Engine::SceneObject> dialog;
    std::string defaultCancelSprite;
    std::string neutralCancelSprite;
    std::string defaultDoubleSprite;
    std::string blueDoubleSprite;

    // Opens the question at once and returns; the player's answer runs acceptAction or cancelAction.
    // `buttonAvailable`, when given, greys the accept button out while it returns false (checked every 0.1
    // s).
    void ShowDialog(const std::string& title, const std::string& description, Action acceptAction,
                    Action cancelAction, const std::string& acceptButtonText,
                    const std::string& cancelButtonText, bool neutralCancel, bool blueAccept,
                    Availability buttonAvailable = nullptr);

    // The same for an asker whose actions hold it bare (`this`), so they fit inside the function and
    // asking builds nothing: they run only while the asker lives.
    void ShowDialogFor(const Engine::Component& asker, const std::string& title,
                       const std::string& description, Action acceptAction, Action cancelAction,
                       const std::string& acceptButtonText, const std::string& cancelButtonText,
                       bool neutralCancel, bool blueAccept, Availability buttonAvailable = nullptr);

    // Runs the stored action (if any), then hides the panel; an action that asks again is hidden at once.
    void HandleAccept();
    void HandleCancel();

    const Action& AcceptAction() const { return acceptAction; }
    void SetAcceptAction(Action action) { acceptAction = std::move(action); }
    const Action& CancelAction() const { return cancelAction; }
    void SetCancelAction(Action action) { cancelAction = std::move(action); }

    // A question is open: the panel is shown with all its parents.
    bool DialogVisible() const;

    // Keeps the accept button's pressable state in line with the availability test, every 0.1 s.
    Engine::Routine Display();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopDisplay();
    void HidePanel();
    // The question was asked by a component (ShowDialogFor) that is gone since.
    bool AskerGone() const { return askedByComponent && asker.Get() == nullptr; }

    Action acceptAction;
    Action cancelAction;
    Availability buttonAvailable;
    Engine::Handle<const Engine::Component> asker;
    bool askedByComponent = false;
    Engine::RoutineHandle displayCoroutine;
};

}  // namespace Stonvik::UI
