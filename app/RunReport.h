#pragma once

#include <cstdint>
#include <string>

namespace Engine {
class Runtime;
}

namespace Stonvik {

// The progress lines of a long headless run: per stretch of simulated time, the wall time it took, how
// many dynamic bodies and Box2D contacts the world held (sampled once per simulated second, mean and
// most), the small shards riding the belt outside the solver (mean), the shards paid and the ore being
// crushed. Shows whether the machine keeps up as it grows.
class RunReport {
  public:
    RunReport();
    // Once per simulated second.
    void Sample();
    // One line for the stretch since the last one, then starts the next stretch.
    std::string Line(float simulatedSeconds);

  private:
    double stretchStartWall = 0;
    std::int64_t paidAtStretchStart = 0;
    int samples = 0;
    std::int64_t bodiesSum = 0;
    int bodiesMost = 0;
    std::int64_t contactsSum = 0;
    int contactsMost = 0;
    std::int64_t ridingSum = 0;
};

}  // namespace Stonvik
