#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The game's one source of randomness. The same seed gives the same sequence on every machine and
// build: the generator is std::mt19937_64 (fixed by the standard) and the mapping to ranges is our own,
// not the library's distributions, which differ between standard libraries.
class Random {
  public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max], both ends included. Swapped bounds are accepted.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

  private:
    static std::mt19937_64& Generator();
};

}  // namespace Engine
