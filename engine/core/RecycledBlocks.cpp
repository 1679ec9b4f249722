#include "engine/core/RecycledBlocks.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GRAVELMOOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRAVELMOOR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(GRAVELMOOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define GRAVELMOOR_HIDE(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define GRAVELMOOR_SHOW(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define GRAVELMOOR_HIDE(block, bytes) ((void)(block), (void)(bytes))
#define GRAVELMOOR_SHOW(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace Engine {

namespace {

constexpr std::size_t ClassCount = RecycledBlocks::LargestBlock / RecycledBlocks::ClassBytes;

// A waiting block holds the link to the next one of its class.
struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: blocks may still be released while the program's statics are torn down.
struct FreeLists {
    std::mutex lock;
    std::array<FreeBlock*, ClassCount> heads{};
    std::size_t waiting = 0;
    std::size_t made = 0;
};

FreeLists& Lists() {
    static FreeLists* lists = new FreeLists();
    return *lists;
}

bool Recycled(std::size_t bytes) {
    return bytes <= RecycledBlocks::LargestBlock;
}

// Classes of 64, 128, ... bytes; a request of 0 bytes takes the smallest.
std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / RecycledBlocks::ClassBytes;
}

}  // namespace

void* RecycledBlocks::Allocate(std::size_t bytes) {
    if (!Recycled(bytes)) {
        return ::operator new(bytes);
    }
    const std::size_t sizeClass = ClassOf(bytes);
    FreeLists& lists = Lists();
    {
        std::lock_guard<std::mutex> guard(lists.lock);
        if (FreeBlock* block = lists.heads[sizeClass]) {
            GRAVELMOOR_SHOW(block + 1, (sizeClass + 1) * ClassBytes - sizeof(FreeBlock));
            lists.heads[sizeClass] = block->next;
            --lists.waiting;
            return block;
        }
        ++lists.made;
    }
    return ::operator new((sizeClass + 1) * ClassBytes);
}

void RecycledBlocks::Release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!Recycled(bytes)) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(bytes);
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    auto* waiting = static_cast<FreeBlock*>(block);
    waiting->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = waiting;
    ++lists.waiting;
    // A sanitizer build still catches a use of the block after its release. Not the link: the leak
    // checker follows the list through it and would call the waiting blocks lost.
    GRAVELMOOR_HIDE(waiting + 1, (sizeClass + 1) * ClassBytes - sizeof(FreeBlock));
}

std::size_t RecycledBlocks::WaitingBlocks() {
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    return lists.waiting;
}

std::size_t RecycledBlocks::BlocksMade() {
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.lock);
    return lists.made;
}

}  // namespace Engine
