#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A one-line text entry. A click focuses it; while focused, typed text (UiInput::SubmitText or TypeText)
// is appended and Backspace removes the last character; Return, or a press anywhere else, ends the edit
// and fires OnEndEdit with the text. The character limit counts characters (UTF-8 code points), 0 for
// none. The text label, when set, shows the text as typed, tags included.
class InputField : public Widget {
  public:
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

    const std::string& Text() const { return text; }
    // Cut to the character limit; notifies on a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    int CharacterLimit() const { return characterLimit; }
    // A new limit also cuts the present text (with a notification when that changes it).
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return focused; }
    void Focus();
    void EndEdit();

    // Typing while focused; ignored while not focused or not interactable.
    void TypeText(std::string_view typed);
    void Backspace();

    Label* TextLabel() const { return textLabel.Get(); }
    void SetTextLabel(Label* label);

    bool HandlesPress() const override { return true; }
    void HandlePointerClick(const PointerEvent& event) override;

  protected:
    void OnDisable() override;

  private:
    std::string Limited(std::string value) const;
    void ShowText();

    std::string text;
    int characterLimit = 0;
    bool focused = false;
    Handle<Label> textLabel;
};

}  // namespace Engine
