#pragma once

#include <string>
#include <vector>

namespace Stonvik::Achievements {

// A set of trophy pictures by name, for trophy cells.
struct Trophies {
    struct Trophy {
        std::string name;
        std::string sprite;
    };
    std::vector<Trophy> trophiesList;
};

}  // namespace Stonvik::Achievements
