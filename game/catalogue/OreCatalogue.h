#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/catalogue/Ore.h"

namespace Stonvik::Core {

// The ores of the game, read from the content document "JSON/Ores":
//   {"AllAvailableOres": [ {name, oreValue, requiredTons, weight, sprite, requirementSprite,
//                           chestSprite, bigOre, audioClip}, ... ], "EventOres": [ ... ]}
// The regular ores keep the document's order, which is the order of progression (rank = position).
class OreCatalogue {
  public:
    static constexpr std::string_view ResourceName = "JSON/Ores";

    // The shipped ores. When the document is missing or holds no usable ore, the error is logged and a
    // single plain "Stone" stands in, so the game still runs.
    static OreCatalogue LoadShipped();
    // Reads a document. An entry without a name, value, tons or positive weight, with a field of the
    // wrong type, or repeating an earlier name is logged and skipped; a broken document gives no ores.
    static OreCatalogue Parse(std::string_view text, std::string_view sourceName);

    // Regular ores in progression order (the player's AllAvailableOres).
    const std::vector<std::shared_ptr<const Ore>>& Ores() const { return ores; }
    // Ores of seasonal events ("Pumpkin"); never part of the progression.
    const std::vector<std::shared_ptr<const Ore>>& EventOres() const { return eventOres; }
    // The ore with this exact name, regular ores first, then event ores; null when none.
    std::shared_ptr<const Ore> Find(std::string_view name) const;
    // Position of the named ore among the regular ores, or -1.
    int Rank(std::string_view name) const;

  private:
    std::vector<std::shared_ptr<const Ore>> ores;
    std::vector<std::shared_ptr<const Ore>> eventOres;
};

}  // namespace Stonvik::Core
