#pragma once

#include <cstdint>

namespace Engine {

// One byte per watched transform in one flat table: whether its world pose may differ from the one a
// watcher last took, readable without touching the transform's object. The physics watches the objects
// of its bodies: a step passes over every live body, most of them shards whose poses only the physics
// itself wrote since the last step. A transform under a parent is always "may differ": a move of the
// parent does not reach this byte.
class PoseWatch {
  public:
    static constexpr std::uint32_t None = 0xffffffffu;

    // A slot for a new watcher, at first "may differ". Grows the table only at a new peak of watchers.
    static std::uint32_t Claim();
    static void Release(std::uint32_t slot);
    // Room for this many more watchers than there are now, so claiming them allocates nothing.
    static void ReserveMore(std::uint32_t count);

    // The transform's local pose, scale or parent changed.
    static void NoteChanged(std::uint32_t slot) { bytes[slot] |= Changed; }
    static void NoteParent(std::uint32_t slot, bool hasParent) {
        bytes[slot] = static_cast<std::uint8_t>(Changed | (hasParent ? Parented : 0));
    }
    // The watcher has taken the pose as it stands now.
    static void Settle(std::uint32_t slot) { bytes[slot] &= static_cast<std::uint8_t>(~Changed); }
    static bool MayDiffer(std::uint32_t slot) { return bytes[slot] != 0; }

    // The watched transform's ReshapedAt, kept here by the transform (SetPoseWatch and each reshape), so
    // a settled collider on it can be checked without touching the transform's object.
    static void NoteReshaped(std::uint32_t slot, std::uint64_t stamp) { reshapes[slot] = stamp; }
    static std::uint64_t ReshapedAt(std::uint32_t slot) { return reshapes[slot]; }

  private:
    static constexpr std::uint8_t Changed = 1;
    static constexpr std::uint8_t Parented = 2;
    static inline std::uint8_t* bytes = nullptr;
    static inline std::uint64_t* reshapes = nullptr;
};

}  // namespace Engine
