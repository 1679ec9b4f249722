#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace Engine {

// Colours as a designer types them into a field: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the "#" is
// required), or a colour name as web pages know it ("red", "teal", "orange", "darkgreen", ...), in any
// letter case, with surrounding spaces ignored. Anything else is not a colour.
class HtmlColor {
  public:
    static std::optional<Color> TryParse(std::string_view text);
};

}  // namespace Engine
