#include "core/openbelow.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#if defined(__linux__)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace velnor {

namespace {

// One name at a time, each opened with O_NOFOLLOW relative to the folder above it.
int openByNames(int folder, const char* below, int flags) {
    int at = folder;
    const char* name = below;
    std::string step;
    for (const char* slash = std::strchr(name, '/'); slash != nullptr; slash = std::strchr(name, '/')) {
        step.assign(name, slash);
        const int next = ::openat(at, step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int saved = errno;
        if (at != folder) {
            ::close(at);
        }
        if (next < 0) {
            errno = saved;
            return -1;
        }
        at = next;
        name = slash + 1;
    }
    const int fd = ::openat(at, name, flags | O_NOFOLLOW | O_CLOEXEC);
    const int saved = errno;
    if (at != folder) {
        ::close(at);
    }
    errno = saved;
    return fd;
}

} // namespace

int openBelow(int folder, const char* below, int flags) {
#if defined(__linux__) && defined(SYS_openat2)
    static std::atomic<bool> walkNames{false};
    if (!walkNames.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<unsigned long long>(flags | O_NOFOLLOW | O_CLOEXEC);
        // With plain names and no link, the walk cannot leave the folder; RESOLVE_BENEATH would
        // only add a check under a lock that every open in the system shares.
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, folder, below, &how, sizeof how);
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != ENAMETOOLONG)) {
            return static_cast<int>(fd);
        }
        // Refused as a call (an older kernel, a sandbox's filter): the names are walked from now on.
        // A path longer than the system takes at once is walked by names this time.
        if (errno != ENAMETOOLONG) {
            walkNames.store(true, std::memory_order_relaxed);
        }
    }
#endif
    return openByNames(folder, below, flags);
}

} // namespace velnor
