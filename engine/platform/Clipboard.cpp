/*
 * Routes clipboard text to SDL when its video system is up, and otherwise to a string held in the
 * process. The choice is made anew on each call, so text stored before video starts is not carried
 * over to the system clipboard.
 */
#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

std::optional<std::string>& ProcessClipboard() {
    static std::optional<std::string> text;
    return text;
}

bool SystemClipboardAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    if (!SystemClipboardAvailable()) {
        ProcessClipboard() = std::string(text);
        return true;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(std::string("Could not copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> Clipboard::GetText() {
    if (!SystemClipboardAvailable()) {
        return ProcessClipboard();
    }
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    // SDL allocated this text, so it is released with SDL's own function, after the copy is taken.
    SDL_free(text);
    return copy;
}

}  // namespace Engine
