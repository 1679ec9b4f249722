#include "engine/render/SdlLibraries.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/platform/Log.h"

namespace Engine {

namespace {
int holders = 0;
bool fontLibraryStarted = false;
}  // namespace

SdlLibraries::SdlLibraries() {
    if (holders++ == 0) {
        // SVG needs no init flag; PNG is asked for so screenshots and pixel checks can read back.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::Warning(std::string("Picture library could not start PNG support: ") + IMG_GetError());
        }
        fontLibraryStarted = TTF_Init() == 0;
        if (!fontLibraryStarted) {
            Log::Error(std::string("Font library could not start; texts will not be drawn: ") +
                       TTF_GetError());
        }
    }
    fontsReady = fontLibraryStarted;
}

SdlLibraries::~SdlLibraries() {
    if (--holders == 0) {
        if (fontLibraryStarted) {
            TTF_Quit();
            fontLibraryStarted = false;
        }
        IMG_Quit();
    }
}

}  // namespace Engine
