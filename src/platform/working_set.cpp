#include "platform/working_set.h"

// <cstdlib> brings in the C library's feature macros, among them __GLIBC__.
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

namespace quotexa {

#if defined(__linux__)
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsFontFile(std::string_view path) {
    constexpr std::array<std::string_view, 4> kEndings = {".ttf", ".ttc", ".otf", ".otc"};
    return std::any_of(kEndings.begin(), kEndings.end(),
                       [path](std::string_view end) { return EndsWithNoCase(path, end); });
}

// Font files are mapped read-only by the font engine, and the text engine
// keeps every glyph it has drawn, so the pages a glyph came from are needed
// again only for a glyph not drawn before. Scattered glyphs of a large CJK
// face leave megabytes of such pages mapped. Dropping them from this
// process's page tables loses nothing: a read-only mapping of a file holds
// no data of its own, and a page needed again comes back from the system's
// file cache with a minor fault. Writable mappings are never touched.
}  // namespace

void DropMappedFontPages() {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), maps) != nullptr) {
        unsigned long long start = 0;
        unsigned long long end = 0;
        std::array<char, 5> permissions{};
        int pathAt = 0;
        if (std::sscanf(line.data(), "%llx-%llx %4s %*s %*s %*s %n", &start, &end,
                        permissions.data(), &pathAt) < 3 ||
            pathAt <= 0) {
            continue;
        }
        std::string_view path(line.data() + pathAt);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.remove_suffix(1);
        if (permissions[0] != 'r' || permissions[1] != '-' || !IsFontFile(path)) continue;
        madvise(reinterpret_cast<void*>(static_cast<std::uintptr_t>(start)),
                static_cast<std::size_t>(end - start), MADV_DONTNEED);
    }
    std::fclose(maps);
}

namespace {

// Reading the process's map takes some 0.5 ms with the web engine's many
// mappings: too long for a pick to wait for, so it runs on a thread of its
// own, one at a time (a trim asked for meanwhile finds it under way).
void DropMappedFontPagesAside() {
    static std::atomic<bool> underWay{false};
    if (underWay.exchange(true)) return;
    std::thread([] {
        DropMappedFontPages();
        underWay = false;
    }).detach();
}

}  // namespace
#else
void DropMappedFontPages() {}
#endif

void TrimWorkingSet() {
#if defined(_WIN32)
    // Both sizes -1: remove as many pages as possible from the working set.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
#elif defined(__linux__)
#if defined(__GLIBC__)
    // Returns free pages of every heap, not only the top of the main one.
    malloc_trim(0);
#endif
    DropMappedFontPagesAside();
#endif
}

}  // namespace quotexa
