/*
 * Builds, for each FailingTarget, a real place on disk that a save must fail at, and prints that
 * place as text so a test can compare it before and after the save. The constructor first picks a
 * base: the four targets that need mounts or a device node get one from PrivateMounts, and the
 * rest get a fresh folder under /tmp. Any step this machine cannot do leaves a reason in
 * unavailable_ and returns early. State builds its text with Describe and Listing, and the
 * destructor drops the mounts before it removes the scratch folder.
 */
#include "support/failing_targets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "support/file_bytes.h"

namespace quotexa::test_support {

namespace fs = std::filesystem;

namespace {

// The bytes an existing target file holds before the save; State prints them, so a save that
// changed them shows up in the comparison.
const std::string kOldBytes = "报价单 QX20260101120000: the sheet saved before\n";
const std::string kFileName = "报价单.pdf";

// Joins a label with the system's text for an errno value, for example "no named pipe: File
// exists".
std::string Error(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// A failed write counts as a test failure but does not stop the setup.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    EXPECT_TRUE(file.good()) << "could not write " << path;
}

// The bytes an unprivileged writer could still use on the file system holding the folder, computed
// as available blocks times fragment size; returns 0 when statvfs fails.
std::uint64_t FreeBytes(const fs::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return 0;
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

// The kind of whatever the path names, with its mode and, for a file given
// `withBytes`, its bytes (otherwise its size).
std::string Describe(const fs::path& path, bool withBytes) {
    struct stat status {};
    // Uses lstat, not stat, so a link is described as a link and not as what it points to.
    if (::lstat(path.c_str(), &status) != 0) return Error("nothing", errno);
    std::ostringstream out;
    // Keeps only the permission and special bits, printed in octal, for example "644 file of 12
    // bytes".
    out << std::oct << (status.st_mode & 07777) << std::dec << ' ';
    if (S_ISREG(status.st_mode)) {
        out << "file of " << status.st_size << " bytes";
        if (withBytes) out << ": " << ReadFileBytes(path);
    } else if (S_ISDIR(status.st_mode)) {
        out << "folder";
    } else if (S_ISFIFO(status.st_mode)) {
        out << "named pipe";
    } else if (S_ISCHR(status.st_mode)) {
        out << "character device " << major(status.st_rdev) << ',' << minor(status.st_rdev);
    } else if (S_ISLNK(status.st_mode)) {
        out << "link to " << fs::read_symlink(path);
    } else {
        out << "something else";
    }
    return out.str();
}

// Names go into a set so the listing comes out sorted, and two calls on an unchanged folder give
// the same text.
std::string Listing(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop stops
    // at the first error, and the whole listing becomes that error's text.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        names.insert(entry->path().filename().string());
    }
    if (error) return Error("cannot list", error.value());
    std::string listing;
    for (const std::string& name : names) {
        listing += "  " + name + ": " + Describe(folder / name, false) + "\n";
    }
    return listing;
}

}  // namespace

// Each label is spelled like its enumerator, so it can stand in a test name.
std::string_view Name(FailingTarget target) {
    switch (target) {
        case FailingTarget::DiskFillsMidWrite:
            return "DiskFillsMidWrite";
        case FailingTarget::ReadOnlyMount:
            return "ReadOnlyMount";
        case FailingTarget::ImmutableFile:
            return "ImmutableFile";
        case FailingTarget::Folder:
            return "Folder";
        case FailingTarget::VanishedFolder:
            return "VanishedFolder";
        case FailingTarget::ProcFile:
            return "ProcFile";
        case FailingTarget::Fifo:
            return "Fifo";
        case FailingTarget::FullDevice:
            return "FullDevice";
    }
    // Reached only for a value that is none of the enumerators.
    return "Unknown";
}

FailingTargetSite::FailingTargetSite(FailingTarget target) {
    // These four need a tmpfs, a bind mount or a device node, which PrivateMounts provides; the
    // other targets work in a plain /tmp folder.
    const bool needsMounts =
        target == FailingTarget::DiskFillsMidWrite || target == FailingTarget::ReadOnlyMount ||
        target == FailingTarget::ImmutableFile || target == FailingTarget::FullDevice;
    fs::path base;
    if (needsMounts) {
        mounts_ = std::make_unique<PrivateMounts>();
        unavailable_ = mounts_->Unavailable();
        // Without the mounts there is nothing to build on, so the site stays empty and keeps its
        // reason.
        if (!unavailable_.empty()) return;
        base = mounts_->Folder();
    } else {
        char pattern[] = "/tmp/quotexa-target-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            unavailable_ = Error("no scratch folder", errno);
            return;
        }
        // scratch_ is set only in this branch, so the destructor removes only folders this
        // constructor made under /tmp.
        scratch_ = base = pattern;
    }

    switch (target) {
        case FailingTarget::DiskFillsMidWrite: {
            fs::create_directory(base / "small");
            // Four pages: the old file takes one, a filler two.
            if (const int error = mounts_->MountTmpfs("small", "size=16k,mode=0755")) {
                unavailable_ = Error("no small tmpfs", error);
                return;
            }
            path_ = base / "small" / kFileName;
            WriteFile(path_, kOldBytes);
            // Tops the disk up to exactly kFreeBytesOnFullDisk free: with 12 288 bytes free after
            // the old file, the filler is 12 288 − 4 096 = 8 192 bytes.
            const std::uint64_t free = FreeBytes(base / "small");
            if (free > kFreeBytesOnFullDisk) {
                WriteFile(base / "small" / "filler", std::string(free - kFreeBytesOnFullDisk, 'f'));
            }
            // Checked rather than assumed, because the filler's size comes from a single statvfs
            // reading.
            EXPECT_EQ(FreeBytes(base / "small"), kFreeBytesOnFullDisk);
            break;
        }
        case FailingTarget::ReadOnlyMount:
            // The old file is written before the bind mount makes the folder read-only; in the
            // other order, this write would fail.
            fs::create_directory(base / "read-only");
            path_ = base / "read-only" / kFileName;
            WriteFile(path_, kOldBytes);
            if (const int error = mounts_->BindReadOnly("read-only")) {
                unavailable_ = Error("no read-only bind mount", error);
                return;
            }
            break;
        case FailingTarget::ImmutableFile: {
            path_ = base / kFileName;
            WriteFile(path_, kOldBytes);
            const int file = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            int flags = 0;
            // The comma expression sets the immutable bit on the flags just read, keeping the
            // others, and the SETFLAGS result decides; errno comes from whichever call failed
            // first.
            if (file < 0 || ::ioctl(file, FS_IOC_GETFLAGS, &flags) != 0 ||
                (flags |= FS_IMMUTABLE_FL, ::ioctl(file, FS_IOC_SETFLAGS, &flags) != 0)) {
                unavailable_ = Error("no immutable flag on this kernel's tmpfs", errno);
            }
            if (file >= 0) ::close(file);
            // The descriptor is closed before this early return, so the unavailable path does not
            // keep it open.
            if (!unavailable_.empty()) return;
            break;
        }
        case FailingTarget::Folder:
            path_ = base / kFileName;
            // A folder with a file inside, so a save that removed or replaced the folder would
            // change State.
            fs::create_directory(path_);
            WriteFile(path_ / "inside.txt", kOldBytes);
            break;
        case FailingTarget::VanishedFolder:
            fs::create_directory(base / "chosen");
            path_ = base / "chosen" / kFileName;
            // The folder is removed after the path is formed, so path_'s parent is gone; folder_
            // is set to the base so State would show the folder if it came back.
            fs::remove(base / "chosen");
            folder_ = base;
            break;
        case FailingTarget::ProcFile:
            // The return skips the folder_ fallback at the end, so State prints only this file.
            path_ = "/proc/self/comm";
            return;  // its folder changes by itself: not listed
        case FailingTarget::Fifo:
            path_ = base / kFileName;
            if (::mkfifo(path_.c_str(), 0644) != 0) {
                unavailable_ = Error("no named pipe", errno);
                return;
            }
            break;
        case FailingTarget::FullDevice: {
            fs::create_directory(base / "dev");
            path_ = base / "dev" / kFileName;
            // Making a device node needs privileges; without them, the reason is recorded and the
            // test can skip.
            if (::mknod(path_.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
                unavailable_ = Error("no device node", errno);
                return;
            }
            // The node is a full device: every write fails for want of space.
            const int device = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            // Confirms the node acts as described before any test relies on it: writing one byte
            // must fail with ENOSPC.
            EXPECT_GE(device, 0) << std::strerror(errno);
            if (device >= 0) {
                EXPECT_EQ(::write(device, "x", 1), -1);
                EXPECT_EQ(errno, ENOSPC);
                ::close(device);
            }
            break;
        }
    }
    // For every target except VanishedFolder and ProcFile, State lists the folder holding the
    // path.
    if (!folder_) folder_ = path_.parent_path();
}

FailingTargetSite::~FailingTargetSite() {
    // Mounts go first; for mount targets scratch_ is empty, because their files live under the
    // mounts' folder.
    mounts_.reset();
    if (!scratch_.empty()) {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
}

std::string FailingTargetSite::State() const {
    // The target itself is printed with its bytes, while entries in its folder show only kind and
    // size.
    std::string state = path_.string() + ": " + Describe(path_, true) + "\n";
    if (folder_) state += folder_->string() + ":\n" + Listing(*folder_);
    // For the Folder target, this also lists what lies inside the folder of the chosen name.
    if (fs::is_directory(path_)) state += path_.string() + ":\n" + Listing(path_);
    return state;
}

}  // namespace quotexa::test_support
