#pragma once

#include <cstdint>

namespace Engine {

// Whether the object behind a handle still lives: one number per live Trackable in one flat table, so a
// handle's check is a read from a compact array instead of from a liveness block of its own somewhere on
// the heap. A slot's number changes when its object dies, and a handle remembers the number it saw, so a
// slot reused by a newer object reads as dead through the older object's handles.
// Trackables are made and destroyed on the game's thread only.
class LivenessTable {
  public:
    struct Ticket {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    // A slot for a new object. Grows the table only at a new peak of live objects.
    static Ticket Claim();
    // The object of this ticket died: its handles read as dead from now on, and the slot may be reused.
    // Never allocates (room for every slot to be free is kept as the table grows).
    static void Release(Ticket ticket);

    static bool Alive(Ticket ticket) { return generations[ticket.slot] == ticket.generation; }

  private:
    // The current number of every slot; moved only when the table grows.
    static inline std::uint32_t* generations = nullptr;
};

}  // namespace Engine
