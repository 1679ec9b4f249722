#pragma once

#include <cstdint>

namespace Engine {

// Box2D hands every pair of overlapping fat boxes to b2ContactManager::AddPair whenever one of the two
// moved in the broad phase. The library first walks the newer body's whole contact list looking for a
// contact the pair already has, and only then asks the filter. A busy machine makes thousands of such
// pairs per step between small shards that never touch, and a wheel or a medium shard among a cloud of
// shards has a contact list a hundred long. The program's own AddPair (native builds) answers a pair
// first: bodies that may not touch are refused before any walk, and an existing contact is looked for
// in both lists side by side, so the walk ends with the shorter one. Only a pair that needs a new contact
// reaches the library's AddPair. Box2D then makes exactly the contacts it made before, in the same
// order, so the game plays the same to the bit.
//
// Native builds reach the library's AddPair under a name of its own when Box2D is compiled with the game
// (cmake/Box2DFromSource.cmake), and through the dynamic linker with the distribution's shared library.
// Browser builds link their own Box2D and keep the library's AddPair: there the gate does nothing.
class PairGate {
  public:
    struct Counts {
        std::int64_t refused = 0;    // pairs the filter refused before any walk
        std::int64_t existing = 0;   // pairs that already had a contact
        std::int64_t passed = 0;     // pairs handed to the library to make a contact
        std::int64_t reordered = 0;  // of those, handed over with the shorter list second
    };

    // Finds the library's AddPair behind the program's; PhysicsWorld calls it when it is made, which also
    // keeps the gate in every program that has a world.
    static void Prepare();
    // True when this build's AddPair is the program's and the library's was found behind it.
    static bool Active();
    // Off: every pair goes to the library as it comes (for tests and benchmarks that compare the two).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Counted only while counting is on; for tests and measurements.
    static void SetCounting(bool counting);
    static Counts Counted();
    static void ResetCounts();
};

}  // namespace Engine
