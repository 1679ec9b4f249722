#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Stonvik {

// How the game writes large amounts (prices, money, rewards). The compact form with unit letters is the
// default; scientific and engineering forms are for players whose money outgrows the letters.
enum class NumberNotation : int32_t {
    Compact = 0,
    Scientific = 1,
    Engineering = 2,
};

// The name shown on the settings button ("Compact", "Scientific", "Engineering").
std::string_view NotationName(NumberNotation notation);
// The notation stored under this number, or nothing for a number that names none.
std::optional<NumberNotation> NotationFromNumber(int32_t number);
// The next notation in the order above, wrapping round (what one press of the setting's button does).
NumberNotation NextNotation(NumberNotation notation);

}  // namespace Stonvik
