// The memory of processes as the benchmarks report it, read from /proc: the
// resident memory of one process, and the proportional share (Pss) of a
// process together with all of its descendants (the web engine's helper
// processes), where a page that several of them map is counted once overall.
#pragma once

#include <cstdint>

namespace quotexa::bench {

// Resident memory in bytes (VmRSS) of one process; 0 when it cannot be read.
std::uint64_t ResidentBytes(int pid);
// The part of it that is anonymous memory (RssAnon: heaps, stacks), as
// opposed to pages of mapped files such as the libraries' code.
std::uint64_t AnonymousResidentBytes(int pid);
// The proportional set size of one process (Pss of smaps_rollup); 0 when it
// cannot be read.
std::uint64_t ProportionalBytes(int pid);

// The memory of every descendant of a process, summed, and how many there are.
struct HelperMemory {
    std::uint64_t residentBytes = 0;
    std::uint64_t proportionalBytes = 0;  // Pss: shared pages counted once overall
    int processes = 0;
};
HelperMemory DescendantMemory(int pid);

// A process and its descendants: the Pss of each and of all of them.
struct TotalMemory {
    std::uint64_t ownProportionalBytes = 0;
    HelperMemory helpers;
    std::uint64_t TotalProportionalBytes() const {
        return ownProportionalBytes + helpers.proportionalBytes;
    }
};
TotalMemory ProcessTreeMemory(int pid);

}  // namespace quotexa::bench
