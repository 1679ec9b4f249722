// Box2D's contact manager as the native build compiles it from the distribution's source. The program
// defines b2ContactManager::AddPair itself (the pair gate in engine/physics/native/PairGate.cpp), so the
// library's definition is made weak here and stays reachable under a name of its own, which the gate
// calls for the pairs that need a new contact. This file is compiled as position-independent code: the
// library's AddPair then counts as replaceable, and the broad phase's FindNewContacts calls it through
// the linker (which picks the program's) instead of inlining the library's.
#include "dynamics/b2_contact_manager.cpp"

asm(".weak _ZN16b2ContactManager7AddPairEPvS0_");

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"
extern "C" void gravelmoor_box2d_library_add_pair(b2ContactManager*, void*, void*)
    __attribute__((alias("_ZN16b2ContactManager7AddPairEPvS0_")));
#pragma GCC diagnostic pop
