#pragma once

#include "engine/core/Clock.h"

namespace Engine {

// A clock that moves only when told: headless runs and tests.
class FakeClock : public Clock {
  public:
    double Now() override { return now; }
    // Moves time forward by `seconds` (negative values are ignored: time never runs back).
    void Advance(double seconds) {
        if (seconds > 0) {
            now += seconds;
        }
    }

  private:
    double now = 0;
};

}  // namespace Engine
