/*
 * Translates SDL key codes into engine keys: letters, digits and function keys by their distance
 * from the first of their range, the rest through a switch. A key without a counterpart gives an
 * empty optional.
 */
#include "engine/render/SdlKeys.h"

namespace Engine {

namespace {

// Works only while the engine's keys of a range are declared consecutively and in SDL's order.
std::optional<Key> Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

std::optional<Key> NamedKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        // A phone's back button arrives as this key and means what Escape means on a desktop.
        case SDLK_AC_BACK:
            return Key::Escape;
        // The keypad's Enter is not told apart from the main one.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    // SDL's letter codes are the lowercase characters, whether or not Shift is held: SDLK_c lies 2
    // after SDLK_a and so gives the key 2 after Key::A.
    if (code >= SDLK_a && code <= SDLK_z) {
        return Offset(Key::A, code - SDLK_a);
    }
    // Covers the main digit row only; keypad digits have codes outside this range and end up with
    // no key.
    if (code >= SDLK_0 && code <= SDLK_9) {
        return Offset(Key::Num0, code - SDLK_0);
    }
    // SDL's F1..F12 codes are consecutive.
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return Offset(Key::F1, code - SDLK_F1);
    }
    return NamedKey(code);
}

}  // namespace Engine
