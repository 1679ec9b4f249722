#pragma once

#include <string_view>

#include "game/core/NumberNotation.h"

namespace Stonvik::Core {

// The player's choice of number notation, kept in the key-value store next to the other settings of
// the device (it is not part of the save record, so an imported game keeps the reader's choice).
class NumberNotationSetting {
  public:
    static constexpr std::string_view Key = "NumberNotation";

    // Applies the stored choice to every display; an absent or unknown value means the compact form.
    static NumberNotation Load();
    // Stores and applies `notation`, and redraws the upgrade panels.
    static void Choose(NumberNotation notation);
    // Stores and applies the next notation; returns it.
    static NumberNotation ChooseNext();
};

}  // namespace Stonvik::Core
