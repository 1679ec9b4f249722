#include "tests/heap/CountingHeap.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
int traceFile = -1;
bool tracing = false;
// backtrace_symbols_fd may allocate on its own; those are not the traced code's.
thread_local bool insideTrace = false;

void TraceAllocation() {
    if (!tracing || insideTrace) {
        return;
    }
    insideTrace = true;
    void* frames[40];
    const int depth = ::backtrace(frames, 40);
    if (::write(traceFile, "@\n", 2) == 2) {
        ::backtrace_symbols_fd(frames, depth, traceFile);
    }
    insideTrace = false;
}
}  // namespace

namespace Stonvik::Testing {

long CountingHeap::Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

void CountingHeap::OpenTraceFile() {
    static const bool opened = [] {
        const char* path = std::getenv("GRAVELMOOR_ALLOCATION_TRACE");
        if (path != nullptr) {
            traceFile = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The unwinder loads on its first use; that load is not one of the traced allocations.
            void* warm[2];
            ::backtrace(warm, 2);
        }
        return true;
    }();
    (void)opened;
}

void CountingHeap::Trace(bool on) {
    tracing = on && traceFile >= 0;
}

long CountingHeap::TraceMark() {
    return traceFile >= 0 ? static_cast<long>(::lseek(traceFile, 0, SEEK_CUR)) : -1;
}

void CountingHeap::DropTraceSince(long mark) {
    if (traceFile >= 0 && mark >= 0 && ::ftruncate(traceFile, mark) == 0) {
        ::lseek(traceFile, mark, SEEK_SET);
    }
}

}  // namespace Stonvik::Testing

// Not inlined: the compiler would otherwise pair the inlined malloc with operator delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}
