#pragma once

#include <string>

namespace Stonvik::Core {

// An item definition: a name and the name of its picture. The scene lists them; no rule reads them yet.
struct Item {
    std::string name;
    std::string sprite;
};

}  // namespace Stonvik::Core
