/*
 * Resolves the handle at each call and writes only when the target is there, so callers need no
 * null check.
 */
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

void UiHandles::SetText(const Engine::Handle<Engine::Label>& label, std::string_view text) {
    if (auto* target = label.Get()) {
        target->SetText(text);
    }
}

void UiHandles::SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (auto* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace Stonvik::UI
