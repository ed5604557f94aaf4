// The places a save can be sent to and must fail at, each made on a real file
// system: what the save tests run every save through. A failed save must show
// the save-failure message and leave the place exactly as it was: the same
// kind of file with the same bytes, and no new name beside it.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "support/private_mounts.h"

namespace quotexa::test_support {

enum class FailingTarget {
    // An existing file on a tmpfs with one page (4 096 bytes) free: a file of
    // more bytes fills the disk part-way through its writing.
    DiskFillsMidWrite,
    // An existing file on a read-only bind mount.
    ReadOnlyMount,
    // An existing file marked immutable (chattr +i).
    ImmutableFile,
    // A folder of the chosen name, with a file in it.
    Folder,
    // A name in a folder that was removed after it was chosen.
    VanishedFolder,
    // A file of /proc that the kernel lets its owner write (/proc/self/comm).
    ProcFile,
    // A named pipe, with no reader.
    Fifo,
    // A "full" device node (1, 7) like /dev/full, made in a mount namespace
    // of the test's own so that the system's device is never at stake.
    FullDevice,
};

inline constexpr std::array kAllFailingTargets = {
    FailingTarget::DiskFillsMidWrite,
    FailingTarget::ReadOnlyMount,
    FailingTarget::ImmutableFile,
    FailingTarget::Folder,
    FailingTarget::VanishedFolder,
    FailingTarget::ProcFile,
    FailingTarget::Fifo,
    FailingTarget::FullDevice,
};

// A name fit for a test name.
std::string_view Name(FailingTarget target);
inline std::ostream& operator<<(std::ostream& out, FailingTarget target) {
    return out << Name(target);
}

// The smallest save that fails part-way on DiskFillsMidWrite; a test makes
// its files larger than this.
inline constexpr std::size_t kFreeBytesOnFullDisk = 4096;

// One failing target, made for one test; removed (and its mounts gone) when
// the object goes.
class FailingTargetSite {
public:
    explicit FailingTargetSite(FailingTarget target);
    ~FailingTargetSite();
    FailingTargetSite(const FailingTargetSite&) = delete;
    FailingTargetSite& operator=(const FailingTargetSite&) = delete;

    // Empty when the target is there; otherwise why this machine cannot make
    // it (no root, a kernel without the feature), for the test to skip with.
    const std::string& Unavailable() const { return unavailable_; }

    // The path the user picks in the save dialog.
    const std::filesystem::path& Path() const { return path_; }

    // Everything a save could change there, as text: the kind, bytes or
    // device number of whatever the path names, and every name in its folder
    // with its kind and size. Equal before and after a failed save.
    std::string State() const;

private:
    std::string unavailable_;
    std::unique_ptr<PrivateMounts> mounts_;
    std::filesystem::path scratch_;  // a plain folder of /tmp, for targets needing no mount
    std::filesystem::path path_;
    std::optional<std::filesystem::path> folder_;  // listed by State; none for /proc
};

}  // namespace quotexa::test_support
