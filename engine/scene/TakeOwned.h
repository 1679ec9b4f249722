#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

// Takes `item` out of a list that owns it, keeping the others in their order; none when the list does not
// hold it. The caller then owns it (to move it to another list, or to let it go).
template <class T>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto found = std::find_if(list.begin(), list.end(),
                              [item](const std::unique_ptr<T>& entry) { return entry.get() == item; });
    if (found == list.end()) {
        return nullptr;
    }
    std::unique_ptr<T> taken = std::move(*found);
    list.erase(found);
    return taken;
}

}  // namespace Engine
