#include "platform/save_file_whole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace quotexa {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up.
constexpr int kMostLinksFollowed = 40;
// The part of the target's name a temporary name keeps: with the dot before
// it and the suffix after, the temporary name stays within NAME_MAX (255).
constexpr std::size_t kNameKept = 200;
constexpr int kTemporaryNameAttempts = 100;

// The name a save writes under: the path itself, or for a symbolic link the
// name its chain of links ends at (which need not exist yet). nullopt for a
// chain that never ends or a link that cannot be read.
std::optional<fs::path> FollowLinks(fs::path path) {
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// A suffix no other save of this process shares, and that another process
// is unlikely to pick at the same moment; a clash is caught by O_EXCL.
std::string UniqueSuffix() {
    static std::atomic<std::uint32_t> saves{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%x%x%lx", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned>(saves.fetch_add(1)), static_cast<long>(now.tv_nsec));
    return suffix;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Syncs the folder so that the rename survives a power cut. Nothing is
// reported: by now the target holds the new bytes (see the header).
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes the bytes to a new file beside the target and renames it over the
// target; `existing` is the target's status when there is one.
bool ReplaceFile(const fs::path& target, std::string_view bytes, const struct stat* existing) {
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Never wider than the file it replaces; the umask narrows it further,
    // and fchmod below gives back exactly the old permissions.
    const mode_t mode = existing != nullptr ? (existing->st_mode & 0777) : 0666;

    fs::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && descriptor < 0; ++attempt) {
        temporary = folder / ("." + name.substr(0, kNameKept) + UniqueSuffix());
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0 && errno != EEXIST) return false;
    }
    if (descriptor < 0) return false;

    if (existing != nullptr) {
        // As far as the system allows (a FAT stick allows neither); a file
        // that changes owner is still saved whole.
        // (The results are looked at only to be let go: the build hardened
        // for the package warns of a result left unread.)
        if (::fchown(descriptor, existing->st_uid, existing->st_gid) != 0) errno = 0;
        if (::fchmod(descriptor, mode) != 0) errno = 0;
    }
    bool written = WriteAll(descriptor, bytes);
    written = written && ::fsync(descriptor) == 0;
    // Closed whatever happened; a close that reports an error means delayed
    // writes were lost.
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

bool SaveFileWhole(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::optional<fs::path> target = FollowLinks(path);
    if (!target) return false;
    struct stat status {};
    if (::lstat(target->c_str(), &status) != 0) {
        // A new name; a missing folder fails when the new file is made.
        return errno == ENOENT && ReplaceFile(*target, bytes, nullptr);
    }
    if (!S_ISREG(status.st_mode)) return false;
    // The permission to write the file itself, not only its folder: a file
    // the user could not have overwritten is not replaced behind its back.
    if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return false;
    return ReplaceFile(*target, bytes, &status);
}

}  // namespace quotexa
