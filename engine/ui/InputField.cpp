/*
 * Keeps the edited string and a focus flag, and sends typing and deletion through SetText, which
 * cuts to the limit, compares, refreshes the label and then notifies. Focus and EndEdit change the
 * flag and tell the current UiInput, if there is one. Text is held as UTF-8 bytes, so characters
 * are counted by their lead bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UiInput.h"

namespace Engine {

namespace {

bool IsContinuationByte(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide.
    return (c & 0xC0) == 0x80;
}

// Byte length of the first `characters` code points of `text` (all of it when shorter).
size_t BytesOfCharacters(const std::string& text, int characters) {
    size_t i = 0;
    int seen = 0;
    while (i < text.size()) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[i]))) {
            // Tested only at a lead byte, so a cut never splits a character: "aéb" with 2
            // characters returns 3, as "é" takes two bytes.
            if (seen == characters) {
                return i;
            }
            ++seen;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string InputField::Limited(std::string value) const {
    if (characterLimit > 0) {
        value.resize(BytesOfCharacters(value, characterLimit));
    }
    return value;
}

void InputField::SetText(std::string value) {
    // Cutting comes before comparing, so typing into a full field changes nothing and notifies
    // nobody.
    value = Limited(std::move(value));
    if (value == text) {
        return;
    }
    text = std::move(value);
    ShowText();
    OnValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limited(std::move(value));
    ShowText();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit < 0 ? 0 : limit;
    SetText(text);
}

void InputField::Focus() {
    if (focused || !interactable || !IsActiveAndEnabled()) {
        return;
    }
    focused = true;
    if (UiInput* input = UiInput::Current()) {
        input->SetFocused(this);
    }
}

void InputField::EndEdit() {
    if (!focused) {
        return;
    }
    // Cleared before anyone is told, so an EndEdit called again from a handler returns at once and
    // OnEndEdit does not fire twice for one edit.
    focused = false;
    if (UiInput* input = UiInput::Current()) {
        input->SetFocused(nullptr, this);
    }
    OnEndEdit.Invoke(text);
}

void InputField::TypeText(std::string_view typed) {
    if (focused && interactable) {
        SetText(text + std::string(typed));
    }
}

void InputField::Backspace() {
    if (!focused || !interactable || text.empty()) {
        return;
    }
    // Remove the whole last character, lead byte and continuation bytes together.
    size_t start = text.size() - 1;
    while (start > 0 && IsContinuationByte(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    std::string shorter = text.substr(0, start);
    SetText(std::move(shorter));
}

void InputField::SetTextLabel(Label* label) {
    textLabel = Handle<Label>(label);
    if (label != nullptr) {
        label->SetRichTextEnabled(false);
    }
    ShowText();
}

void InputField::ShowText() {
    if (Label* label = textLabel.Get()) {
        label->SetText(text);
    }
}

void InputField::HandlePointerClick(const PointerEvent&) {
    Focus();
}

void InputField::OnDisable() {
    // Disabling a focused field therefore fires OnEndEdit too.
    EndEdit();
}

}  // namespace Engine
