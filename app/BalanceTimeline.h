#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BigInteger.h"

namespace Stonvik {

class AutoPlayer;

// What a headless run writes for the balance lab while it plays: one JSON line per sample (money,
// tonnage, level, the furthest ore, income per second since the last sample, purchases per machine)
// and one line the moment a new ore unlocks. Lines are flushed as they are written, so the lab can show
// how far each run has come.
class BalanceTimeline {
  public:
    BalanceTimeline(const std::filesystem::path& file, int sampleEverySeconds);

    // Called after each whole simulated second (and once at 0).
    void Step(int second, const AutoPlayer& autoPlayer);

  private:
    void WriteSample(int second, const AutoPlayer& autoPlayer);

    std::ofstream out;
    int sampleEvery;
    int furthestRank = -1;
    int lastSampleSecond = 0;
    Engine::BigInteger earnedAtLastSample;
};

}  // namespace Stonvik
