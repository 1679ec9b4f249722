#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace Engine {

// dynamic_cast<T*>(component), with the answer remembered per concrete component type: component
// lookups run by the thousand each second (a collider finding its body, the frame's searches for panels
// and layouts), and a failed dynamic_cast walks the type's bases comparing type names as strings. The
// answer for a concrete type never changes, and a component type reaches T through single, non-virtual
// inheritance from Component, so a remembered yes is the same pointer as the cast.
template <class T>
T* MatchComponent(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        struct Known {
            const std::type_info* type;
            bool matches;
        };
        // Beyond this many concrete types seen for one T, the rest are cast every time.
        constexpr std::size_t Slots = 24;
        thread_local Known known[Slots];
        thread_local std::size_t used = 0;
        const std::type_info* type = &typeid(*component);
        for (std::size_t i = 0; i < used; ++i) {
            if (known[i].type == type) {
                return known[i].matches ? static_cast<T*>(component) : nullptr;
            }
        }
        T* match = dynamic_cast<T*>(component);
        if (used < Slots) {
            known[used++] = {type, match != nullptr};
        }
        return match;
    }
}

}  // namespace Engine
