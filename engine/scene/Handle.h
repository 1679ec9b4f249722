#pragma once

#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/scene/Trackable.h"

namespace Engine {

// A weak reference to a SceneObject or Component: Get() gives nullptr once the target is destroyed.
// Hold these instead of raw pointers to anything you do not own.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit on purpose, `Handle<Door> door = found;` reads naturally
        if (target != nullptr) {
            pointer = target;
            ticket = static_cast<const Trackable*>(target)->LivenessTicket();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return pointer != nullptr && LivenessTable::Alive(ticket) ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr,
                      "Handle used after its object was destroyed. Test the handle first.");
        return target;
    }
    T& operator*() const { return *operator->(); }

    // Two handles are equal when they lead to the same live object; all dead or empty handles are equal.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    T* pointer = nullptr;
    LivenessTable::Ticket ticket;
};

}  // namespace Engine
