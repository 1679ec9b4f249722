#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>

#include "engine/input/Key.h"

namespace Engine {

// The game's key for an SDL key code, or nothing for keys the game never listens to.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace Engine
