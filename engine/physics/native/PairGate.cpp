#include "engine/physics/PairGate.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#ifdef GRAVELMOOR_BOX2D_FROM_SOURCE
// The library's AddPair behind the program's (cmake/Box2DContactManager.cpp).
extern "C" void gravelmoor_box2d_library_add_pair(b2ContactManager*, void*, void*);
#endif

namespace Engine {

namespace {

using LibraryAddPair = void (*)(b2ContactManager*, void*, void*);

#ifdef GRAVELMOOR_BOX2D_FROM_SOURCE
// Box2D compiled with the program keeps its own AddPair under another name.
LibraryAddPair FindLibraryAddPair() {
    return &gravelmoor_box2d_library_add_pair;
}
#else
// The library's own AddPair, the next definition after the program's in the dynamic linker's order.
LibraryAddPair FindLibraryAddPair() {
    void* found = dlsym(RTLD_NEXT, "_ZN16b2ContactManager7AddPairEPvS0_");
    return reinterpret_cast<LibraryAddPair>(found);
}
#endif

LibraryAddPair LibraryAddPairOrExit() {
    static const LibraryAddPair library = FindLibraryAddPair();
    if (library == nullptr) {
        // Only a shared Box2D linked into the program some other way could hide it.
        std::fputs("Box2D: the library's b2ContactManager::AddPair was not found\n", stderr);
        std::abort();
    }
    return library;
}

std::atomic<bool> enabled{true};
std::atomic<bool> counting{false};
PairGate::Counts counts;

bool IsContactOf(const b2Contact* contact, const b2FixtureProxy* a, const b2FixtureProxy* b) {
    const b2Fixture* first = contact->GetFixtureA();
    const b2Fixture* second = contact->GetFixtureB();
    const int firstChild = contact->GetChildIndexA();
    const int secondChild = contact->GetChildIndexB();
    return (first == a->fixture && second == b->fixture && firstChild == a->childIndex &&
            secondChild == b->childIndex) ||
           (first == b->fixture && second == a->fixture && firstChild == b->childIndex &&
            secondChild == a->childIndex);
}

// Looks for the pair's contact in both bodies' lists at once: a contact sits in both, so when one list
// ends without it there is none. `shorter` gets the body whose list ended first.
bool HasContact(b2Body* bodyA, const b2FixtureProxy* a, b2Body* bodyB, const b2FixtureProxy* b,
                b2Body*& shorter) {
    b2ContactEdge* edgeA = bodyA->GetContactList();
    b2ContactEdge* edgeB = bodyB->GetContactList();
    while (edgeA != nullptr && edgeB != nullptr) {
        if ((edgeA->other == bodyB && IsContactOf(edgeA->contact, a, b)) ||
            (edgeB->other == bodyA && IsContactOf(edgeB->contact, a, b))) {
            return true;
        }
        edgeA = edgeA->next;
        edgeB = edgeB->next;
    }
    shorter = edgeA == nullptr ? bodyA : bodyB;
    return false;
}

void Count(std::int64_t PairGate::Counts::*field) {
    if (counting.load(std::memory_order_relaxed)) {
        ++(counts.*field);
    }
}

}  // namespace

void PairGate::Prepare() {
    LibraryAddPairOrExit();
}

bool PairGate::Active() {
    return FindLibraryAddPair() != nullptr;
}

void PairGate::SetEnabled(bool on) {
    enabled = on;
}

bool PairGate::Enabled() {
    return enabled;
}

void PairGate::SetCounting(bool on) {
    counting = on;
}

PairGate::Counts PairGate::Counted() {
    return counts;
}

void PairGate::ResetCounts() {
    counts = {};
}

}  // namespace Engine

// Takes the library's place (its broad phase calls AddPair through the linker: the dynamic one for the
// shared library, the static one for a Box2D compiled with the game). Each early answer is one the
// library would give with nothing changed: the same body, a refusing filter and an existing contact all
// make it return without a contact. A new contact comes from the library itself; the pair is handed over
// with the shorter list second (the one the library walks again) only when the two shapes differ in
// type, since Box2D then orders the contact's fixtures by type, whichever comes first. The filter must
// not change anything when asked (the default one does not), as it is now asked for pairs that already
// have a contact too.
void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
    using Engine::PairGate;
    static const Engine::LibraryAddPair library = Engine::LibraryAddPairOrExit();
    if (!Engine::enabled.load(std::memory_order_relaxed)) {
        library(this, proxyUserDataA, proxyUserDataB);
        return;
    }
    auto* a = static_cast<b2FixtureProxy*>(proxyUserDataA);
    auto* b = static_cast<b2FixtureProxy*>(proxyUserDataB);
    b2Body* bodyA = a->fixture->GetBody();
    b2Body* bodyB = b->fixture->GetBody();
    if (bodyA == bodyB) {
        return;
    }
    if (m_contactFilter != nullptr && !m_contactFilter->ShouldCollide(a->fixture, b->fixture)) {
        Engine::Count(&PairGate::Counts::refused);
        return;
    }
    b2Body* shorter = nullptr;
    if (Engine::HasContact(bodyA, a, bodyB, b, shorter)) {
        Engine::Count(&PairGate::Counts::existing);
        return;
    }
    Engine::Count(&PairGate::Counts::passed);
    if (shorter == bodyA && a->fixture->GetType() != b->fixture->GetType()) {
        Engine::Count(&PairGate::Counts::reordered);
        library(this, proxyUserDataB, proxyUserDataA);
    } else {
        library(this, proxyUserDataA, proxyUserDataB);
    }
}
