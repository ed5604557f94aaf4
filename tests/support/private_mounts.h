// A mount namespace of a test's own, for the file systems a save can meet
// (a small tmpfs, a read-only mount) without mounting anything where the
// rest of the machine sees it.
//
// A child process holds the namespace: it leaves the test's namespace, mounts
// a tmpfs of its own on an empty folder of /tmp, and makes further mounts
// when asked. The test reaches the files through /proc/<child>/root, so the
// program under test works on them with ordinary paths. When the object goes,
// or the test process dies in any way, the child is killed and every mount
// of the namespace goes with it; the host only ever holds the empty folder,
// which the destructor removes.
//
// Needs the right to make mount namespaces (root); Unavailable() says why
// not, for a test to skip with.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quotexa::test_support {

class PrivateMounts {
public:
    PrivateMounts();
    ~PrivateMounts();
    PrivateMounts(const PrivateMounts&) = delete;
    PrivateMounts& operator=(const PrivateMounts&) = delete;

    // Empty when the namespace is there; otherwise what was missing.
    const std::string& Unavailable() const { return unavailable_; }

    // The namespace's own tmpfs as this process reaches it.
    std::filesystem::path Folder() const;

    // Mounts, inside the namespace, on a folder below Folder() given by its
    // relative path: a tmpfs with the mount options, or the folder bound onto
    // itself read-only. 0, or the errno of the failure.
    int MountTmpfs(const std::string& relative, const std::string& options);
    int BindReadOnly(const std::string& relative);

private:
    int Ask(int kind, const std::string& relative, const std::string& options);

    std::string unavailable_;
    std::filesystem::path hostFolder_;
    pid_t holder_ = -1;
    int requests_ = -1;
    int replies_ = -1;
};

}  // namespace quotexa::test_support
