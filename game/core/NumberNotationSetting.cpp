/*
 * Connects the stored number with the notation that the number texts read. Choosing stores and
 * applies the notation before the panels redraw, since they read it while drawing.
 */
#include "game/core/NumberNotationSetting.h"

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::Core {

NumberNotation NumberNotationSetting::Load() {
    const int32_t stored = Engine::KeyValueStore::GetInt(Key, 0);
    const auto notation = NotationFromNumber(stored);
    if (!notation) {
        Engine::Log::Warning("Unknown number notation " + std::to_string(stored) +
                             " in the settings; using the compact form");
    }
    // An unknown number is replaced only in memory; the store keeps it until the next choice.
    Extensions::SetNotation(notation.value_or(NumberNotation::Compact));
    return Extensions::Notation();
}

void NumberNotationSetting::Choose(NumberNotation notation) {
    Engine::KeyValueStore::SetInt(Key, static_cast<int32_t>(notation));
    Extensions::SetNotation(notation);
    // The prices are written when a panel draws its buttons; they show the new form at once.
    if (Player::Instance != nullptr) {
        Player::Instance->RefreshPanels();
    }
}

NumberNotation NumberNotationSetting::ChooseNext() {
    // Steps from the notation in force, so after an unknown stored number the next one is
    // Scientific.
    const NumberNotation next = NextNotation(Extensions::Notation());
    Choose(next);
    return next;
}

}  // namespace Stonvik::Core
