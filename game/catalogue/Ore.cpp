/*
 * Looks up the unlock level by the ore's name and turns a missing table entry into an exception
 * that names the ore.
 */
#include "game/catalogue/Ore.h"

#include <stdexcept>

#include "game/core/Consts.h"

namespace Stonvik::Core {

int Ore::RequiredLevel() const {
    const auto level = Consts::FindRequiredLevel(name);
    if (!level) {
        throw std::out_of_range("Ore \"" + name + "\" has no entry in the required-level table in use");
    }
    return *level;
}

}  // namespace Stonvik::Core
