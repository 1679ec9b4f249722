#pragma once

#include <cstddef>

namespace Engine {

// Memory for small records that come and go all game long (a routine's frame and its scheduler record:
// an offer's countdown, a chest's bar). A released block waits in a list of its size class and serves
// the next request of that class, so once a game has run a while its routines take nothing new from
// the heap. Blocks above the largest class go to the heap and back as usual. Safe from any thread.
class RecycledBlocks {
  public:
    static constexpr std::size_t ClassBytes = 64;
    static constexpr std::size_t LargestBlock = 4096;

    static void* Allocate(std::size_t bytes);
    // `bytes` is the size asked for when the block was allocated.
    static void Release(void* block, std::size_t bytes) noexcept;
    // Blocks waiting to be served again, over every class.
    static std::size_t WaitingBlocks();
    // Blocks taken from the heap so far because none of their class was waiting (the most in use at
    // once grew).
    static std::size_t BlocksMade();
};

// A standard allocator over RecycledBlocks, for std::allocate_shared and containers.
template <class T>
struct RecycledAllocator {
    using value_type = T;

    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(RecycledBlocks::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept {
        RecycledBlocks::Release(block, count * sizeof(T));
    }

    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
