#pragma once

#include <cstdint>
#include <string>

namespace Stonvik::Core {

// One kind of ore the crusher can process. A shared, read-only definition loaded from the content data;
// ores are told apart by name, and an ore's rank is its position in the player's ore list.
struct Ore {
    // Key everywhere: save record, required-level tables, slot label. Spelled exactly as the tables.
    std::string name;
    // Money per collected shard before multipliers (shown on the slot as "/kg").
    std::int64_t oreValue = 0;
    // Tons that must have been crushed to unlock the ore when progress is by tonnage.
    std::int64_t requiredTons = 0;
    // Kilograms credited per collected shard before multipliers.
    float weight = 1;
    // Picture resource names: the slot picture, the picture on a wheel slot that needs this ore, the
    // bonus chest picture while this ore is crushed.
    std::string sprite;
    std::string requirementSprite;
    std::string chestSprite;
    // Name of the object template of the big lump the generator drops.
    std::string bigOre;
    // Name of the crushing sound; the sound resource is "Audio/" + this name.
    std::string audioClip;

    // Level that unlocks the ore when progress is by level, from the required-level table in use.
    // Throws std::out_of_range when the table has no entry for this ore's name.
    int RequiredLevel() const;
};

}  // namespace Stonvik::Core
