#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace velnor {

// Calls f(name, type) for each entry of the open folder fd, in the order in which the file
// system lists them; type is a DT_ value, DT_UNKNOWN where the file system does not say.
// On Linux the entries are read straight into a reused buffer, and fd stays the caller's.
template <typename F> void forEachEntry(int fd, std::vector<char>& buffer, F&& f) {
#if defined(__linux__)
    for (;;) {
        const ssize_t n = getdents64(fd, buffer.data(), buffer.size());
        if (n <= 0) {
            return;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            f(entry->d_name, entry->d_type);
            at += entry->d_reclen;
        }
    }
#else
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (dir == nullptr) {
        if (copy >= 0) {
            close(copy);
        }
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        f(entry->d_name, entry->d_type);
    }
    closedir(dir);
#endif
}

} // namespace velnor
