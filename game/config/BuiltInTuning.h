#pragma once

#include <string>

namespace Stonvik::Config {

// The tuning document compiled into the game: what the loading scene applies when neither the
// configuration server nor the asset file gives any text, and after a document that cannot be used.
// It turns level mode, the bonus offers and the chests on and lets time away earn for up to 12 hours.
// The shipped asset "ABTestDefaultValues.json" holds the same text.
class BuiltInTuning {
  public:
    static const std::string& Text();
};

}  // namespace Stonvik::Config
