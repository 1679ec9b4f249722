#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/transfer/ImportedGame.h"

namespace Stonvik::Transfer {

// Judges a game read from an export line before anything is written: the record must be one this game
// would load as it stands (right kinds, no negative level or money, amounts that are numbers), the
// achievement progress whole-numbered. A refusal names the first problem in words for the player.
class ImportCheck {
  public:
    struct Result {
        std::optional<ImportedGame> game;
        std::string refusal;
    };

    static Result Check(const nlohmann::ordered_json& payload);
    // The first reason the record would not load, or an empty text.
    static std::string RecordProblem(const nlohmann::ordered_json& record);
};

}  // namespace Stonvik::Transfer
