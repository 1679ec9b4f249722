#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// The scene's objects by tag, in the order they were tagged. Adding and removing cost the same however
// many objects share a tag: each object remembers its slot, a removal only empties that slot, and a
// list is compacted once more than half of it is empty. Lookups skip the empty slots.
class TagIndex {
  public:
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    // `slot` is the object's own record of where it sits; it must be NoSlot when the object is in no list.
    void Add(SceneObject* object, const std::string& tag, std::size_t& slot);
    void Remove(SceneObject* object, std::string_view tag, std::size_t& slot);
    // The objects under the tag in order (empty slots left out); nullptr when no object has it.
    const std::vector<SceneObject*>* Slots(std::string_view tag) const;
    // Room for this many slots under the tag (empty ones count until the list is compacted).
    void Reserve(const std::string& tag, std::size_t slots);

  private:
    struct Entries {
        std::vector<SceneObject*> slots;
        std::size_t empty = 0;
    };
    static void Compact(Entries& entries);

    std::map<std::string, Entries, std::less<>> byTag;
};

}  // namespace Engine
