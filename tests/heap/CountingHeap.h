#pragma once

// A program that links tests/heap/CountingHeap.cpp has its global operator new replaced by one that counts
// every allocation, GMP's included (the game hands GMP operator new). Only the allocation test and the
// allocation benchmark link it; nothing of the game does.
//
// GRAVELMOOR_ALLOCATION_TRACE=FILE writes the call stack of every allocation made while tracing is on to
// FILE, one "@" line and then one line per frame, for tools/allocation-sites.py to sort by who made it.
namespace Stonvik::Testing {

class CountingHeap {
  public:
    // Allocations made since the program started.
    static long Allocations();
    // Opens the trace file named by GRAVELMOOR_ALLOCATION_TRACE, once; nothing when it is not set.
    static void OpenTraceFile();
    // Traces the allocations that follow while `on` and a trace file is open.
    static void Trace(bool on);
    // Where the trace has got to (-1 without a trace file), and taking back what was traced since then: a
    // frame left out of the count (the auto-save, pool growth) leaves nothing in the trace either.
    static long TraceMark();
    static void DropTraceSince(long mark);
};

}  // namespace Stonvik::Testing
