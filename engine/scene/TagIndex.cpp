/*
 * Keeps one list of objects per tag, where Add appends and Remove only nulls the object's slot, so
 * the order of tagging survives. Slots hands out the list itself, nulls included. Once enough of a
 * list is empty, Remove has it packed, and Compact then rewrites the `tagSlot` of the objects that
 * moved.
 */
#include "engine/scene/TagIndex.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

void TagIndex::Add(SceneObject* object, const std::string& tag, std::size_t& slot) {
    auto found = byTag.find(tag);
    if (found == byTag.end()) {
        found = byTag.emplace(tag, Entries{}).first;
    }
    slot = found->second.slots.size();
    found->second.slots.push_back(object);
}

void TagIndex::Remove(SceneObject* object, std::string_view tag, std::size_t& slot) {
    auto found = byTag.find(tag);
    if (found == byTag.end() || slot >= found->second.slots.size() || found->second.slots[slot] != object) {
        slot = NoSlot;
        return;
    }
    Entries& entries = found->second;
    entries.slots[slot] = nullptr;
    slot = NoSlot;
    ++entries.empty;
    if (entries.empty == entries.slots.size()) {
        entries.slots.clear();
        entries.empty = 0;
    } else if (entries.empty > 32 && entries.empty * 2 > entries.slots.size()) {
        // 33 empty slots out of 65 get here (66 > 65); 33 out of 66 do not.
        Compact(entries);
    }
}

void TagIndex::Reserve(const std::string& tag, std::size_t slots) {
    auto found = byTag.find(tag);
    if (found == byTag.end()) {
        found = byTag.emplace(tag, Entries{}).first;
    }
    found->second.slots.reserve(slots);
}

const std::vector<SceneObject*>* TagIndex::Slots(std::string_view tag) const {
    const auto found = byTag.find(tag);
    return found == byTag.end() ? nullptr : &found->second.slots;
}

// `kept` never passes the slot being read, so the list is packed in place and in order.
void TagIndex::Compact(Entries& entries) {
    std::size_t kept = 0;
    for (SceneObject* object : entries.slots) {
        if (object != nullptr) {
            object->tagSlot = kept;
            entries.slots[kept++] = object;
        }
    }
    entries.slots.resize(kept);
    entries.empty = 0;
}

}  // namespace Engine
