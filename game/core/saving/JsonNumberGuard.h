#pragma once

#include <string>
#include <string_view>

namespace Stonvik::Core::Saving {

// Makes a saved JSON text parseable when one of its numbers is not: a number past the double range
// (1e400, a 400-digit integer) or a bare NaN or Infinity makes the JSON parser give up on the whole
// record. Each such token is turned into a JSON text of itself, so the member reads as its default
// (and is logged by name) while every other member still loads. Everything else is left byte for byte.
class JsonNumberGuard {
  public:
    static std::string QuoteUnreadableNumbers(std::string_view text);
};

}  // namespace Stonvik::Core::Saving
