#pragma once

#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// Writes to the widgets a screen holds by handle. A layout may leave a text or a group out, and a
// scene change may take it away, so a missing target is skipped rather than asked about at each use.
class UiHandles {
  public:
    static void SetText(const Engine::Handle<Engine::Label>& label, std::string_view text);
    static void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active);
};

}  // namespace Stonvik::UI
