#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The system clipboard in a window (SDL's); without a video system (headless runs, tests) a clipboard
// of this process only, so the same code paths run everywhere.
class Clipboard {
  public:
    // True when the text reached the clipboard.
    static bool SetText(std::string_view text);
    // The clipboard's text, or nothing when it holds none.
    static std::optional<std::string> GetText();
};

}  // namespace Engine
