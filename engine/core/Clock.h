#pragma once

namespace Engine {

// Where the runtime reads the passing of time: seconds since some fixed start.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

}  // namespace Engine

// The two clocks the game uses are part of the same family, so one include gives all three.
#include "engine/core/FakeClock.h"
#include "engine/core/RealClock.h"
