#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace Engine {

// The steady wall clock, for the windowed game; seconds since the clock was made.
class RealClock : public Clock {
  public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace Engine
