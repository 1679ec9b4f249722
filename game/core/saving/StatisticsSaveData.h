#pragma once

#include <nlohmann/json.hpp>

#include "game/stats/PlayStatistics.h"

namespace Stonvik::Core::Saving {

// The lifetime statistics as the member "statistics" of the save record, written after every older
// member; a record without it (an older game) reads as all zeros.
class StatisticsSaveData {
  public:
    static nlohmann::ordered_json ToJson(const Stats::PlayStatistics& statistics);
    static Stats::PlayStatistics FromJson(const nlohmann::ordered_json& object);
};

}  // namespace Stonvik::Core::Saving
