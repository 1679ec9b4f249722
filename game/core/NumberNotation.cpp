/*
 * Maps a notation to its name, a stored number to its notation, and one notation to its successor.
 * The switches list the enumerators without a default where the input is a notation, so a compiler
 * can warn when one is added.
 */
#include "game/core/NumberNotation.h"

namespace Stonvik {

std::string_view NotationName(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Scientific:
            return "Scientific";
        case NumberNotation::Engineering:
            return "Engineering";
        case NumberNotation::Compact:
            break;
    }
    return "Compact";
}

std::optional<NumberNotation> NotationFromNumber(int32_t number) {
    switch (number) {
        case 0:
            return NumberNotation::Compact;
        case 1:
            return NumberNotation::Scientific;
        case 2:
            return NumberNotation::Engineering;
        // Left to the caller, which can then report the bad number.
        default:
            return std::nullopt;
    }
}

NumberNotation NextNotation(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Compact:
            return NumberNotation::Scientific;
        case NumberNotation::Scientific:
            return NumberNotation::Engineering;
        case NumberNotation::Engineering:
            break;
    }
    return NumberNotation::Compact;
}

}  // namespace Stonvik
