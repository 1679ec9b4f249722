#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Opens a web or store page in the desktop's browser. Only http://, https://, market:// and
// itms-apps:// addresses without spaces or control characters are opened; the opener program is run
// directly with the address as its one argument, never through a shell.
class UrlOpener {
  public:
    // True when the opener was started; false (and logged) for a refused address or a failed start.
    static bool Open(std::string_view url);
    static bool IsAllowedUrl(std::string_view url);
    // The program started to open pages, "xdg-open" by default; tests put a harmless one in its place.
    static void SetOpenerCommand(std::string command);
    static std::string OpenerCommand();
};

}  // namespace Engine
