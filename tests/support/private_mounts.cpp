/*
 * Gives a test a mount namespace of its own through a forked holder process that makes every mount
 * on the test's behalf. The holder leaves the test's namespace, makes its mounts private, puts a
 * tmpfs on a fresh /tmp folder and reports an errno, 0 on success, over a pipe. After that, each
 * MountTmpfs or BindReadOnly call sends one fixed-size Request through Ask and waits for one int
 * reply. The destructor kills and reaps the holder, which ends the namespace and its mounts, then
 * removes the host folder.
 */
#include "support/private_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quotexa::test_support {

namespace {

enum RequestKind { kTmpfs = 1, kReadOnlyBind = 2 };

// What the holder reads from its pipe: fixed-size, so that it needs no
// memory of its own (after a fork of a threaded process the child may only
// make system calls).
struct Request {
    int kind = 0;
    char target[1024] = {};
    char options[256] = {};
};

// Loops over short reads and retries on EINTR; end of file or any other error returns false, which
// tells the caller the other side has gone.
bool ReadWhole(int descriptor, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(descriptor, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteWhole(int descriptor, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(descriptor, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

int Carry(const Request& request) {
    int result = -1;
    if (request.kind == kTmpfs) {
        result = ::mount("tmpfs", request.target, "tmpfs", MS_NOSUID, request.options);
    } else if (request.kind == kReadOnlyBind) {
        // A bind mount ignores MS_RDONLY when it is made, so the folder is first bound onto itself
        // and then remounted read-only.
        result = ::mount(request.target, request.target, nullptr, MS_BIND, nullptr);
        if (result == 0) {
            result = ::mount(nullptr, request.target, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                             nullptr);
        }
    } else {
        errno = EINVAL;
    }
    return result == 0 ? 0 : errno;
}

// The holder: system calls only, then _exit.
[[noreturn]] void Hold(pid_t parent, const char* folder, int requests, int replies) {
    // Dies with the test, whatever ends it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal is set only after the fork, so a parent that ended in between would be
    // missed; a changed parent id catches that case.
    if (::getppid() != parent) ::_exit(1);
    int result = 0;
    // Making the whole tree private keeps the holder's mounts from propagating back into the
    // test's namespace.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder, "tmpfs", MS_NOSUID, "size=64m,mode=0755") != 0) {
        result = errno;
    }
    WriteWhole(replies, &result, sizeof result);
    if (result != 0) ::_exit(1);
    Request request;
    // Serves requests until the parent closes its end, which ends the read, or stops taking
    // replies.
    while (ReadWhole(requests, &request, sizeof request)) {
        result = Carry(request);
        if (!WriteWhole(replies, &result, sizeof result)) break;
    }
    ::_exit(0);
}

}  // namespace

PrivateMounts::PrivateMounts() {
    if (::geteuid() != 0) {
        unavailable_ = "needs root: mount namespaces and mounts of tmpfs and bind mounts";
        return;
    }
    char pattern[] = "/tmp/quotexa-mounts-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        unavailable_ = std::string("no scratch folder: ") + std::strerror(errno);
        return;
    }
    hostFolder_ = pattern;
    int toHolder[2];
    int fromHolder[2];
    // O_CLOEXEC keeps programs that the test starts from inheriting pipe ends, which would hold
    // the pipes open after either side closes.
    if (::pipe2(toHolder, O_CLOEXEC) != 0) {
        unavailable_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    if (::pipe2(fromHolder, O_CLOEXEC) != 0) {
        unavailable_ = std::string("no pipe: ") + std::strerror(errno);
        ::close(toHolder[0]);
        ::close(toHolder[1]);
        return;
    }
    const pid_t parent = ::getpid();
    holder_ = ::fork();
    // Hold never returns, so only the parent goes on. Closing the child's ends here means a holder
    // that dies makes ReadWhole on replies_ see end of file instead of blocking.
    if (holder_ == 0) Hold(parent, pattern, toHolder[0], fromHolder[1]);
    ::close(toHolder[0]);
    ::close(fromHolder[1]);
    requests_ = toHolder[1];
    replies_ = fromHolder[0];
    int result = 0;
    if (holder_ < 0) {
        unavailable_ = std::string("no holder process: ") + std::strerror(errno);
    } else if (!ReadWhole(replies_, &result, sizeof result)) {
        unavailable_ = "the namespace's holder ended before it was ready";
    } else if (result != 0) {
        unavailable_ =
            std::string("no mount namespace with a tmpfs of its own: ") + std::strerror(result);
    }
}

PrivateMounts::~PrivateMounts() {
    if (requests_ >= 0) ::close(requests_);
    if (replies_ >= 0) ::close(replies_);
    if (holder_ > 0) {
        // The namespace, and every mount in it, ends with its last process.
        ::kill(holder_, SIGKILL);
        int status = 0;
        while (::waitpid(holder_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The host folder stays empty, since the tmpfs over it exists only in the namespace, so rmdir
    // is enough.
    if (!hostFolder_.empty()) ::rmdir(hostFolder_.c_str());
}

// The holder's root as /proc shows it, plus the host path: folder /tmp/quotexa-mounts-ab12CD with
// holder 4321 gives /proc/4321/root/tmp/quotexa-mounts-ab12CD, where the holder's tmpfs is seen.
std::filesystem::path PrivateMounts::Folder() const {
    return std::filesystem::path("/proc") / std::to_string(holder_) / "root" /
           hostFolder_.relative_path();
}

int PrivateMounts::MountTmpfs(const std::string& relative, const std::string& options) {
    return Ask(kTmpfs, relative, options);
}

int PrivateMounts::BindReadOnly(const std::string& relative) {
    return Ask(kReadOnlyBind, relative, "");
}

int PrivateMounts::Ask(int kind, const std::string& relative, const std::string& options) {
    if (!unavailable_.empty()) return ENODEV;
    Request request;
    request.kind = kind;
    const std::string target = (hostFolder_ / relative).string();
    // Both fields need room for the terminating zero: a 1023-byte target fits the 1024-byte field,
    // a 1024-byte one gets ENAMETOOLONG.
    if (target.size() >= sizeof request.target || options.size() >= sizeof request.options) {
        return ENAMETOOLONG;
    }
    std::memcpy(request.target, target.c_str(), target.size() + 1);
    std::memcpy(request.options, options.c_str(), options.size() + 1);
    int result = EPIPE;
    // One request, then its one reply, so replies never fall out of step with requests; a broken
    // pipe in either direction reads as EPIPE.
    if (!WriteWhole(requests_, &request, sizeof request) ||
        !ReadWhole(replies_, &result, sizeof result)) {
        return EPIPE;
    }
    return result;
}

}  // namespace quotexa::test_support
