// Box2D's contact manager as the native build compiles it from the distribution's source. The program
// defines b2ContactManager::AddPair itself (the pair gate in engine/physics/native/PairGate.cpp), so the
// library's definition is declared weak here and stays reachable under a name of its own, which the gate
// calls for the pairs that need a new contact. A weak function is never inlined: the broad phase's
// FindNewContacts calls it through the linker, which picks the program's.

// The broad phase's call of AddPair comes first, with the name as it is.
#include <box2d/b2_broad_phase.h>

#define AddPair AddPair [[gnu::weak]]
#include <box2d/b2_contact_manager.h>
#undef AddPair

#include "dynamics/b2_contact_manager.cpp"

// The same code under a plain name: a member function and a function taking the object first.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif
extern "C" void gravelmoor_box2d_library_add_pair(b2ContactManager*, void*, void*)
    __attribute__((alias("_ZN16b2ContactManager7AddPairEPvS0_")));
