#include "platform/working_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace quotexa {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator ignores malloc_trim
#else
constexpr bool kOwnAllocator = false;
#endif

// Makes the block's address escape as far as the compiler can tell, so that an
// optimising build keeps the allocation and its writes: without this, -O2
// removes a malloc/free pair whose block is never read.
void KeepAllocated(void* block) {
    asm volatile("" : : "g"(block) : "memory");
}

// The resident size of this process in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(TrimWorkingSetTest, GivesFreedHeapPagesBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the trim only has an effect with glibc's allocator";
#endif
    if (kOwnAllocator) GTEST_SKIP() << "a sanitizer replaces the allocator";

    // Many small blocks come from the heap, not from mappings of their own; the
    // block allocated last stays, so that freeing the others cannot shrink the
    // heap from its top and their pages stay resident until trimmed.
    constexpr std::size_t kBlockBytes = 1024;
    constexpr std::size_t kBlocks = 64 * 1024;  // 64 MiB
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) {
        block = std::malloc(kBlockBytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5a, kBlockBytes);
        KeepAllocated(block);
    }
    void* pin = std::malloc(kBlockBytes);
    KeepAllocated(pin);
    for (void* block : blocks) std::free(block);

    const std::size_t before = ResidentBytes();
    TrimWorkingSet();
    const std::size_t after = ResidentBytes();
    KeepAllocated(pin);
    std::free(pin);

    EXPECT_GT(before, after + kBlocks * kBlockBytes / 2)
        << "resident before " << before << ", after " << after;
}

// The resident bytes of the mappings of one file in this process.
std::size_t MappedResidentBytes(const std::string& path) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inFile = false;
    std::size_t kilobytes = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            inFile = line.size() >= path.size() &&
                     line.compare(line.size() - path.size(), path.size(), path) == 0;
        } else if (inFile && line.rfind("Rss:", 0) == 0) {
            kilobytes += std::stoul(line.substr(4));
        }
    }
    return kilobytes * 1024;
}

// A file of distinct pages, mapped as the font engine maps a face (read-only)
// or writable, every page touched.
struct MappedFile {
    MappedFile(const std::string& name, int protection) {
        path = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name))
                   .string();
        std::ofstream out(path, std::ios::binary);
        std::vector<char> page(kPage);
        for (std::size_t i = 0; i < kPages; ++i) {
            std::fill(page.begin(), page.end(), static_cast<char>(i));
            out.write(page.data(), static_cast<std::streamsize>(page.size()));
        }
        out.close();
        const int file = open(path.c_str(), O_RDONLY);
        data = static_cast<char*>(mmap(nullptr, kPages * kPage, protection, MAP_PRIVATE, file, 0));
        close(file);
        // Every page read once, so that each is resident in this mapping.
        for (std::size_t i = 0; i < kPages; ++i) sum += data[i * kPage];
        KeepAllocated(&sum);
    }
    ~MappedFile() {
        munmap(data, kPages * kPage);
        std::filesystem::remove(path);
    }
    bool ReadsAsWritten() const {
        for (std::size_t i = 0; i < kPages; ++i) {
            if (data[i * kPage] != static_cast<char>(i)) return false;
        }
        return true;
    }

    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kPages = 1024;  // 4 MiB
    std::string path;
    char* data = nullptr;
    int sum = 0;
};

TEST(TrimWorkingSetTest, DropsTheMappedPagesOfFontFilesOnlyAndLosesNothing) {
#if !defined(__linux__)
    GTEST_SKIP() << "font pages are dropped on Linux only";
#endif
    MappedFile font("face.TTC", PROT_READ);
    MappedFile other("pictures.bin", PROT_READ);
    MappedFile writable("edited.ttf", PROT_READ | PROT_WRITE);
    writable.data[0] = 'x';  // a private copy that only this mapping holds
    ASSERT_GE(MappedResidentBytes(font.path), MappedFile::kPages * MappedFile::kPage / 2);

    DropMappedFontPages();

    EXPECT_LT(MappedResidentBytes(font.path), MappedFile::kPages * MappedFile::kPage / 8)
        << "a read-only font file keeps its pages";
    EXPECT_GE(MappedResidentBytes(other.path), MappedFile::kPages * MappedFile::kPage / 2)
        << "only font files are trimmed";
    EXPECT_TRUE(font.ReadsAsWritten()) << "the pages come back from the file";
    EXPECT_TRUE(other.ReadsAsWritten());
    EXPECT_EQ(writable.data[0], 'x') << "a writable mapping keeps its own data";
}

TEST(TrimWorkingSetTest, DropsFontPagesOnAThreadOfItsOwn) {
#if !defined(__linux__)
    GTEST_SKIP() << "font pages are dropped on Linux only";
#endif
    MappedFile font("face.otf", PROT_READ);
    ASSERT_GE(MappedResidentBytes(font.path), MappedFile::kPages * MappedFile::kPage / 2);
    TrimWorkingSet();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (MappedResidentBytes(font.path) >= MappedFile::kPages * MappedFile::kPage / 8 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(MappedResidentBytes(font.path), MappedFile::kPages * MappedFile::kPage / 8);
    EXPECT_TRUE(font.ReadsAsWritten());
}

}  // namespace
}  // namespace quotexa
