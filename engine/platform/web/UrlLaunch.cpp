#include "engine/platform/UrlLaunch.h"

#include <emscripten/emscripten.h>

namespace Engine {

namespace {

// A new tab with no handle back to the game's page.
EM_JS(int, OpenInNewTab, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        console.warn("The page could not be opened: " + e);
        return 0;
    }
});

}  // namespace

bool LaunchUrl(const std::string& address, const std::string&) {
    return OpenInNewTab(address.c_str()) != 0;
}

}  // namespace Engine
