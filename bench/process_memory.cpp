/*
 * Reads memory figures of processes from the text files under /proc. KilobyteField pulls one
 * "Name: N kB" line from a status-like file, and ParentsOfAllProcesses maps each process to its
 * parent from its stat file. DescendantMemory uses that map to find every process below a given
 * pid and sums their figures, and ProcessTreeMemory adds the pid's own Pss to that sum.
 */
#include "process_memory.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace quotexa::bench {

namespace {

// A "Name:   1234 kB" line of a /proc status-like file, in bytes; 0 if absent.
std::uint64_t KilobyteField(const std::filesystem::path& file, std::string_view field) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The colon check makes the name match whole, so asking for "Rss" does not match an
        // "RssAnon:" line.
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
            line[field.size()] == ':') {
            std::istringstream value(line.substr(field.size() + 1));
            std::uint64_t kilobytes = 0;
            value >> kilobytes;
            // For example, "VmRSS:   1234 kB" gives 1234 * 1024 = 1263616 bytes.
            return kilobytes * 1024;
        }
    }
    return 0;
}

// The parent of every process, from /proc/<pid>/stat (the field after the
// command name, which itself may hold spaces and parentheses).
std::map<int, int> ParentsOfAllProcesses() {
    std::map<int, int> parents;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit entries of /proc are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);  // one line
        // Searching from the end skips any ')' inside the command name.
        const std::size_t end = stat.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(stat.substr(end + 1));
        std::string state;
        int parent = 0;
        // A process that ended during the scan leaves an empty line, which the ')' check above has
        // already skipped.
        if (rest >> state >> parent) parents[std::stoi(name)] = parent;
    }
    return parents;
}

}  // namespace

std::uint64_t ResidentBytes(int pid) {
    return KilobyteField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

std::uint64_t AnonymousResidentBytes(int pid) {
    return KilobyteField("/proc/" + std::to_string(pid) + "/status", "RssAnon");
}

HelperMemory DescendantMemory(int pid) {
    const std::map<int, int> parents = ParentsOfAllProcesses();
    HelperMemory memory;
    for (const auto& [process, parent] : parents) {
        // Walk up from each process; it is a descendant if the walk meets pid.
        int ancestor = parent;
        // The walk stops at pid, at 1 or 0 (init or a parent not in the map), or after 64 steps.
        for (int depth = 0; ancestor > 1 && ancestor != pid && depth < 64; ++depth) {
            const auto up = parents.find(ancestor);
            ancestor = up == parents.end() ? 0 : up->second;
        }
        // The walk meets pid only for true descendants; pid itself is left out.
        if (ancestor != pid || process == pid) continue;
        const std::string folder = "/proc/" + std::to_string(process);
        memory.residentBytes += KilobyteField(folder + "/status", "VmRSS");
        memory.proportionalBytes += ProportionalBytes(process);
        ++memory.processes;
    }
    return memory;
}

std::uint64_t ProportionalBytes(int pid) {
    return KilobyteField("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss");
}

TotalMemory ProcessTreeMemory(int pid) {
    TotalMemory memory;
    memory.ownProportionalBytes = ProportionalBytes(pid);
    memory.helpers = DescendantMemory(pid);
    return memory;
}

}  // namespace quotexa::bench
